// SPDX-License-Identifier: GPL-3.0-or-later
// Reads QuakeML files with seisplotjs, a reader independent of this project, and prints what it
// understood as one JSON document per file on standard output:
//   node read_quakeml.mjs FILE...
// seisplotjs ties every station magnitude to an origin, which QuakeML 1.2 leaves optional and a
// single-station file does not have, so station magnitudes without an originID are read apart,
// through seisplotjs's own quantity and reference rules, after the rest has been parsed.
import * as fs from "node:fs";
import { DOMParser } from "@xmldom/xmldom";

// The node build defines web components when it loads; reading QuakeML needs none of them.
globalThis.HTMLElement ??= class {};
globalThis.HTMLDivElement ??= class extends globalThis.HTMLElement {};
globalThis.customElements ??= { define() {}, get() { return undefined; } };
globalThis.DOMParser ??= DOMParser;
const probe = new DOMParser().parseFromString("<a/>", "text/xml").documentElement;
const elementPrototype = Object.getPrototypeOf(probe);
if (!("children" in elementPrototype)) {
  Object.defineProperty(elementPrototype, "children", {
    get() {
      return Array.from(this.childNodes).filter((n) => n.nodeType === 1);
    },
  });
}
const { quakeml } = await import("seisplotjs");

const BED = "http://quakeml.org/xmlns/bed/1.2";

function childText(element, name) {
  const found = Array.from(element.childNodes).find((n) => n.nodeType === 1 && n.localName === name);
  return found ? found.textContent.trim() : undefined;
}

function stationMagnitudesWithoutOrigin(eventElement) {
  const out = [];
  for (const el of Array.from(eventElement.getElementsByTagNameNS(BED, "stationMagnitude"))) {
    if (childText(el, "originID") !== undefined) continue;
    const mag = Array.from(el.childNodes).find((n) => n.nodeType === 1 && n.localName === "mag");
    out.push({
      publicId: el.getAttribute("publicID"),
      type: childText(el, "type"),
      mag: mag ? Number(childText(mag, "value")) : undefined,
      amplitudeId: childText(el, "amplitudeID"),
    });
    el.parentNode.removeChild(el);
  }
  return out;
}

function streamOf(w) {
  return w ? [w.networkCode, w.stationCode, w.locationCode ?? "", w.channelCode ?? ""].join(".") : undefined;
}

function readOne(path) {
  const doc = new DOMParser().parseFromString(fs.readFileSync(path, "utf8"), "text/xml");
  const apart = Array.from(doc.getElementsByTagNameNS(BED, "event")).map(stationMagnitudesWithoutOrigin);
  const parsed = quakeml.parseQuakeML(doc);
  return {
    file: path,
    events: parsed.eventList.map((q, i) => {
      const amplitudeIds = new Set(q.amplitudeList.map((a) => a.publicId));
      return {
        publicId: q.publicId,
        picks: q.pickList.map((p) => {
          // luxon keeps a time it cannot read as an invalid date instead of throwing
          if (!p.time.isValid) throw new Error(`pick ${p.publicId}: ${p.time.invalidExplanation}`);
          return {
          publicId: p.publicId,
          phaseHint: p.phaseHint,
          time: p.time.toISO(),
          lowerUncertainty: p.timeQuantity?.lowerUncertainty,
          upperUncertainty: p.timeQuantity?.upperUncertainty,
          stream: streamOf(p.waveformID),
          };
        }),
        amplitudes: q.amplitudeList.map((a) => ({
          publicId: a.publicId,
          type: a.type,
          unit: a.unit,
          genericAmplitude: a.genericAmplitude.value,
          pickId: a.pick?.publicId,
          stream: streamOf(a.waveformID),
        })),
        stationMagnitudes: [
          ...q.stationMagnitudeList.map((m) => ({
            publicId: m.publicId,
            type: m.type,
            mag: m.mag.value,
            amplitudeId: m.amplitude?.publicId,
          })),
          ...apart[i],
        ].map((m) => ({ ...m, amplitudeFound: m.amplitudeId === undefined || amplitudeIds.has(m.amplitudeId) })),
      };
    }),
  };
}

let status = 0;
for (const path of process.argv.slice(2)) {
  try {
    console.log(JSON.stringify(readOne(path)));
  } catch (e) {
    console.log(JSON.stringify({ file: path, error: String(e.message ?? e) }));
    status = 1;
  }
}
process.exit(status);
