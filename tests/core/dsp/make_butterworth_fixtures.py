#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the Butterworth fixtures of ButterworthTest: SciPy's designs and outputs.

Usage: tests/core/dsp/make_butterworth_fixtures.py [OUT_DIR]
(default tests/fixtures/butterworth; needs python3-numpy and python3-scipy)

For each rate (1, 100 and 1000 samples/s) one file butterworth-<rate>sps.txt with the test
signal (400 integer counts: an offset, noise from a fixed seed and a step) and, for each kind
(lowpass, highpass, bandpass) and order (1, 2, 4, 8), the sections of
butter(order, corners, btype, fs=rate, output='sos') at full precision and every STRIDE-th
sample (and the last) of sosfilt and of sosfiltfilt with their defaults, with the largest
absolute output sample of each.
"""
import os
import sys

import numpy as np
import scipy
import scipy.signal

STRIDE = 8
ORDERS = (1, 2, 4, 8)
# Corners in Hz per rate: lowpass, highpass, bandpass.
CORNERS = {
    1: {"lowpass": [0.1], "highpass": [0.02], "bandpass": [0.02, 0.2]},
    100: {"lowpass": [10.0], "highpass": [1.0], "bandpass": [1.0, 10.0]},
    1000: {"lowpass": [10.0], "highpass": [1.0], "bandpass": [1.0, 10.0]},
}


def signal():
    rng = np.random.default_rng(23)
    x = 5000.0 + np.round(rng.normal(0.0, 100.0, 400))
    x[150:] += 1000.0
    return x


def samples(y):
    idx = list(range(0, len(y), STRIDE))
    if idx[-1] != len(y) - 1:
        idx.append(len(y) - 1)
    return " ".join(f"{y[i]:.9e}" for i in idx)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "fixtures", "butterworth")
    os.makedirs(out, exist_ok=True)
    x = signal()
    for rate, kinds in CORNERS.items():
        lines = [f"# SciPy {scipy.__version__}, NumPy {np.__version__}; written by"
                 " tests/core/dsp/make_butterworth_fixtures.py",
                 f"rate {rate}", f"stride {STRIDE}",
                 f"signal {len(x)}", " ".join(str(int(v)) for v in x)]
        for kind, corners in kinds.items():
            for order in ORDERS:
                wn = corners[0] if len(corners) == 1 else corners
                sos = scipy.signal.butter(order, wn, btype=kind, fs=rate, output="sos")
                causal = scipy.signal.sosfilt(sos, x)
                zero_phase = scipy.signal.sosfiltfilt(sos, x)
                lines.append(f"case {kind} {order} " + " ".join(repr(c) for c in corners))
                lines.append(f"sos {len(sos)}")
                lines.extend(" ".join(repr(float(c)) for c in row) for row in sos)
                lines.append(f"sosfilt {np.abs(causal).max():.12e}")
                lines.append(samples(causal))
                lines.append(f"sosfiltfilt {np.abs(zero_phase).max():.12e}")
                lines.append(samples(zero_phase))
        with open(os.path.join(out, f"butterworth-{rate}sps.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
