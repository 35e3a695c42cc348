#!/usr/bin/env python3
"""The signal-processing benchmarks next to NumPy on the same inputs, in one run.

Usage: bench/dsp_vs_numpy.py [BUILD_DIR]   (default build/default; needs python3-numpy)

Runs bench_dsp, has it write its inputs, then times numpy.convolve (direct) for the six
convolutions of a filter switch and numpy.fft.rfft of the same 2^21-point transforms.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

import numpy as np


def best_of(fn, repeats):
    best = float("inf")
    for _ in range(repeats):
        t0 = time.perf_counter()
        fn()
        best = min(best, time.perf_counter() - t0)
    return best * 1000.0


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/default"
    bench = os.path.join(build, "bench", "bench_dsp")
    result = subprocess.run([bench, "--benchmark_format=json"], check=True,
                            capture_output=True, text=True)
    ours = {b["name"].split("/")[0]: b["real_time"]
            for b in json.loads(result.stdout)["benchmarks"]
            if b.get("error_occurred") is not True}

    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([bench, "--dump", tmp], check=True)
        coef = np.fromfile(os.path.join(tmp, "coefficients.f64"), dtype=np.float64)
        loaded = [np.fromfile(os.path.join(tmp, f"loaded{c}.i32"), dtype=np.int32)
                  for c in range(3)]
        spectra = [np.fromfile(os.path.join(tmp, f"spectrum{c}.i32"), dtype=np.int32)
                   for c in range(3)]

    # The filter's input: each channel less its mean, in double precision.
    demeaned = [(x - np.int64(np.trunc(x.astype(np.float64).sum() / len(x)))).astype(np.float64)
                for x in loaded]

    def six_convolutions():
        for d in demeaned:
            np.convolve(d, coef)        # forward pass
            np.convolve(d, coef[::-1])  # backward pass

    np_conv = best_of(six_convolutions, 3)
    np_rfft1 = best_of(lambda: np.fft.rfft(spectra[1]), 5)
    np_rfft3 = best_of(lambda: [np.fft.rfft(v) for v in spectra], 3)

    rows = [
        ("Filter mode switch (3 channels, 129 taps)", ours.get("BM_FilterModeSwitch"),
         "six numpy.convolve", np_conv, 0.1),
        ("FFT::Compute, 2^21 points", ours.get("BM_FFT_2_21"), "numpy.fft.rfft", np_rfft1, 2.5),
        ("Spectrum of the whole recording", ours.get("BM_OpenSpectrumWholeRecording"),
         "three numpy.fft.rfft", np_rfft3, 1.0),
    ]
    print(f"{'what':44} {'ours ms':>9} {'numpy ms':>9} {'ratio':>7} {'limit':>6}")
    for name, mine, _, theirs, limit in rows:
        if mine is None:
            print(f"{name:44} {'-':>9} {theirs:9.1f}")
            continue
        print(f"{name:44} {mine:9.1f} {theirs:9.1f} {mine / theirs:7.3f} {limit:6.2f}")


if __name__ == "__main__":
    main()
