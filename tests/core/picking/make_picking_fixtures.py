#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the STA/LTA, trigger and AIC fixtures of tests/core/picking from NumPy and SciPy.

Usage: tests/core/picking/make_picking_fixtures.py [OUT_DIR]   (default tests/fixtures/picking)

The input is 1500 integer samples of noise with two events. The ratio comes from
scipy.signal.lfilter for the two recursive averages (the recursion starting at sample 1, the
first nlta ratios 0); the triggers from the ratio's runs above the thresholds with numpy.where;
the AIC of a 201-sample window around a click near the first onset from numpy.var of each split.
"""
import os
import sys

import numpy as np
import scipy.signal

NSTA, NLTA, ON, OFF = 10, 100, 3.0, 1.0
ONSETS = (600, 1100)


def make_input():
    rng = np.random.default_rng(24)
    n = 1500
    x = rng.normal(0.0, 50.0, n)
    t = np.arange(n, dtype=np.float64)
    for onset, amplitude in zip(ONSETS, (400.0, 250.0)):
        k = t[onset:] - onset
        x[onset:] += amplitude * np.exp(-k / 80.0) * np.sin(2 * np.pi * k / 9.0 + 0.7)
    return np.round(x).astype(np.int64)


def sta_lta(x):
    sq = x.astype(np.float64) ** 2
    csta, clta = 1.0 / NSTA, 1.0 / NLTA
    sta = scipy.signal.lfilter([csta], [1.0, -(1.0 - csta)], sq[1:])
    lta = scipy.signal.lfilter([clta], [1.0, -(1.0 - clta)], sq[1:])
    ratio = np.zeros(len(x))
    ratio[1:] = sta / lta
    ratio[:NLTA] = 0.0
    return ratio


def trigger_onset(ratio):
    """Runs above ON, each ended by the first sample not above OFF after it."""
    above_on = np.where(ratio > ON)[0]
    above_off = ratio > OFF
    triggers = []
    last_off = -1
    for i in above_on:
        if i <= last_off:
            continue
        below = np.where(~above_off[i:])[0]
        off = i + below[0] - 1 if len(below) else len(ratio) - 1
        triggers.append((i, off, ratio[i:off + 1].max()))
        last_off = off
    return triggers


def aic(w):
    n = len(w)
    out = np.full(n, np.inf)
    for k in range(1, n - 2):
        out[k] = k * np.log(np.var(w[:k + 1])) + (n - k - 1) * np.log(np.var(w[k + 1:]))
    return out


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "tests/fixtures/picking"
    os.makedirs(out, exist_ok=True)
    x = make_input()
    ratio = sta_lta(x)
    with open(os.path.join(out, "stalta.txt"), "w") as f:
        f.write(f"{NSTA} {NLTA} {len(x)}\n")
        for v, r in zip(x, ratio):
            f.write(f"{v} {r:.17g}\n")
    with open(os.path.join(out, "triggers.txt"), "w") as f:
        triggers = trigger_onset(ratio)
        f.write(f"{ON} {OFF} {len(triggers)}\n")
        for on, off, peak in triggers:
            f.write(f"{on} {off} {peak:.17g}\n")
    # The snap's curve for a click 10 samples after the onset: 100 samples either side.
    click = ONSETS[0] + 10
    w = x[click - 100:click + 101].astype(np.float64)
    with open(os.path.join(out, "aic.txt"), "w") as f:
        f.write(f"{len(w)} {click - 100} {click}\n")
        for v, a in zip(w, aic(w)):
            f.write(f"{int(v)} {a:.17g}\n")


if __name__ == "__main__":
    main()
