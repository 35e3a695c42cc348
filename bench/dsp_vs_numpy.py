#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The signal-processing benchmarks next to SciPy and NumPy on the same inputs, in one run.

Usage: bench/dsp_vs_numpy.py [BUILD_DIR]   (default build/default; needs python3-numpy and
python3-scipy)

Runs bench_dsp, has it write its inputs, then times on the same numbers: the two passes of the
filter (forward and backward convolution of each channel) with scipy.signal.oaconvolve and
numpy.convolve, scipy.fft.rfft and numpy.fft.rfft of the transforms, and three rfft of the
2^21-point spectrum inputs; runs bench_filters, has it write its three channels, then
times scipy.signal.sosfiltfilt of a Butterworth band-pass of order 4 (1-10 Hz at 1000 sps)
on them, and scipy.signal.spectrogram of one (256 samples, 50 % overlap) beside our Zoom All
spectrogram. Runs bench_triggers the same way and times Detect Events on its day
of three channels: the recursive averages with scipy.signal.lfilter, the runs above the
thresholds and the coincidence with NumPy, checked against the triggers bench_triggers found.
SciPy and NumPy run their one-dimensional transforms, convolutions and filters on one core; the
ratios are ours against theirs, with the goal beside each.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

import numpy as np
import scipy
import scipy.fft
import scipy.signal


def best_of(fn, repeats):
    best = float("inf")
    for _ in range(repeats):
        t0 = time.perf_counter()
        fn()
        best = min(best, time.perf_counter() - t0)
    return best * 1000.0


def run_bench(bench, *args):
    """The benchmark's runs by name (without /min_time and /real_time)."""
    result = subprocess.run([bench, "--benchmark_format=json", *args], check=True,
                            capture_output=True, text=True)
    runs = [b for b in json.loads(result.stdout)["benchmarks"]
            if b.get("error_occurred") is not True]
    return {b["name"].split("/min_time")[0].split("/real_time")[0]: b for b in runs}


def recursive_sta_lta(x, nsta, nlta):
    """The classic recursive STA/LTA: the recursion from sample 1, the first nlta ratios 0."""
    sq = np.square(x[1:])
    csta, clta = 1.0 / nsta, 1.0 / nlta
    sta = scipy.signal.lfilter([csta], [1.0, csta - 1.0], sq)
    lta = scipy.signal.lfilter([clta], [1.0, clta - 1.0], sq)
    ratio = np.zeros(len(x))
    np.divide(sta, lta, out=ratio[1:], where=lta > 0)
    ratio[:nlta] = 0.0
    return ratio


def trigger_onset(ratio, on, off):
    """On above `on`, off at the first ratio not above `off`: [on, last sample on, peak]."""
    above_off = np.concatenate(([False], ratio > off, [False]))
    edges = np.flatnonzero(above_off[1:] != above_off[:-1])
    starts, ends = edges[0::2], edges[1::2] - 1  # runs above off
    above_on = np.flatnonzero(ratio > on)
    first = np.searchsorted(above_on, starts)
    keep = first < len(above_on)
    keep[keep] = above_on[first[keep]] <= ends[keep]
    ons, offs = above_on[first[keep]], ends[keep]
    peaks = [ratio[a:b + 1].max() for a, b in zip(ons, offs)]
    return list(zip(ons.tolist(), offs.tolist(), peaks))


def coincidence(channels, required):
    """Stretches of overlapping channel triggers with `required` channels on at once."""
    all_triggers = sorted((t for c in channels for t in c), key=lambda t: t[0])
    events, i = [], 0
    while i < len(all_triggers):
        on, off, peak = all_triggers[i]
        steps, j = [], i
        while j < len(all_triggers) and all_triggers[j][0] <= off:
            off = max(off, all_triggers[j][1])
            peak = max(peak, all_triggers[j][2])
            steps += [(all_triggers[j][0], 1), (all_triggers[j][1] + 1, -1)]
            j += 1
        count = most = 0
        for _, step in sorted(steps):
            count += step
            most = max(most, count)
        if most >= required:
            events.append((on, off, peak))
        i = j
    return events


def detect_events(channels, rate=100.0, sta=1.0, lta=30.0, on=3.5, off=1.5, required=2):
    nsta, nlta = int(round(sta * rate)), int(round(lta * rate))
    triggers = [trigger_onset(recursive_sta_lta(x - x.mean(), nsta, nlta), on, off)
                for x in channels]
    return coincidence(triggers, required)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/default"
    bench = os.path.join(build, "bench", "bench_dsp")
    counters = run_bench(bench)
    ours = {name: b["real_time"] for name, b in counters.items()}

    filters = os.path.join(build, "bench", "bench_filters")
    result = subprocess.run([filters, "--benchmark_format=json"], check=True,
                            capture_output=True, text=True)
    for b in json.loads(result.stdout)["benchmarks"]:
        if b.get("error_occurred") is not True:
            ours[b["name"].split("/min_time")[0]] = b["real_time"]

    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([filters, "--dump", tmp], check=True)
        butterworth = [np.fromfile(os.path.join(tmp, f"butterworth{c}.i32"), dtype=np.int32)
                       for c in range(3)]
        subprocess.run([bench, "--dump", tmp], check=True)
        coef = np.fromfile(os.path.join(tmp, "coefficients.f64"), dtype=np.float64)
        loaded = [np.fromfile(os.path.join(tmp, f"loaded{c}.i32"), dtype=np.int32)
                  for c in range(3)]
        spectra = [np.fromfile(os.path.join(tmp, f"spectrum{c}.i32"), dtype=np.int32)
                   .astype(np.float64) for c in range(3)]
        ffts = {p: np.fromfile(os.path.join(tmp, f"fft{p}.i32"), dtype=np.int32)
                .astype(np.float64) for p in (16, 20, 24)}

    # The filter's input: each channel less its mean, in double precision.
    demeaned = [(x - np.int64(np.trunc(x.astype(np.float64).sum() / len(x)))).astype(np.float64)
                for x in loaded]

    def passes(convolve, channels):
        def run():
            for d in channels:
                convolve(d, coef)        # forward pass
                convolve(d, coef[::-1])  # backward pass
        return run

    sp_conv3 = best_of(passes(scipy.signal.oaconvolve, demeaned), 5)
    sp_conv1 = best_of(passes(scipy.signal.oaconvolve, demeaned[:1]), 5)
    np_conv3 = best_of(passes(np.convolve, demeaned), 2)
    np_conv1 = best_of(passes(np.convolve, demeaned[:1]), 2)
    sp_fft = {p: best_of(lambda v=v: scipy.fft.rfft(v), 20 if p < 24 else 3)
              for p, v in ffts.items()}
    np_fft = {p: best_of(lambda v=v: np.fft.rfft(v), 20 if p < 24 else 3)
              for p, v in ffts.items()}
    sp_rfft3 = best_of(lambda: [scipy.fft.rfft(v) for v in spectra], 5)
    np_rfft3 = best_of(lambda: [np.fft.rfft(v) for v in spectra], 5)

    sos = scipy.signal.butter(4, [1.0, 10.0], btype="bandpass", fs=1000.0, output="sos")
    sp_sosfiltfilt3 = best_of(lambda: [scipy.signal.sosfiltfilt(sos, x) for x in butterworth], 3)
    sp_sosfilt3 = best_of(lambda: [scipy.signal.sosfilt(sos, x) for x in butterworth], 3)
    sp_spectrogram = best_of(lambda: scipy.signal.spectrogram(
        butterworth[0].astype(np.float64), fs=1000.0, nperseg=256, noverlap=128), 3)
    triggers_bench = os.path.join(build, "bench", "bench_triggers")
    ours.update({name: b["real_time"] for name, b in
                 run_bench(triggers_bench, "--benchmark_filter=^BM_DetectEventsDay/").items()})
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([triggers_bench, "--dump", tmp], check=True)
        day = [np.fromfile(os.path.join(tmp, f"day{c}.i32"), dtype=np.int32).astype(np.float64)
               for c in range(3)]
        found = np.loadtxt(os.path.join(tmp, "triggers.txt"), ndmin=2)
    events = detect_events(day)
    same = len(events) == len(found) and all(
        e[0] == f[0] and e[1] == f[1] and abs(e[2] - f[2]) < 1e-9 for e, f in zip(events, found))
    sp_detect = best_of(lambda: detect_events(day), 5)

    cores = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count()
    print(f"{cores} cores; NumPy {np.__version__}, SciPy {scipy.__version__}")
    rows = [
        ("Filter switch, 3 channels x 1.8 M, 129 taps", "BM_FilterModeSwitch",
         sp_conv3, np_conv3, 0.25),
        ("Filter switch, 1 channel x 1.8 M, 129 taps", "BM_FilterModeSwitchOneChannel",
         sp_conv1, np_conv1, 0.25),
        ("FFT::Compute, 2^16 points", "BM_FFT/16", sp_fft[16], np_fft[16], 2.0),
        ("FFT::Compute, 2^20 points", "BM_FFT/20", sp_fft[20], np_fft[20], 1.0),
        ("FFT::Compute, 2^24 points", "BM_FFT/24", sp_fft[24], np_fft[24], 1.0),
        ("Spectrum of the whole 30-minute recording", "BM_OpenSpectrumWholeRecording",
         sp_rfft3, np_rfft3, 0.5),
        ("Detect Events, a day at 100 sps x 3", "BM_DetectEventsDay", sp_detect, None, 0.5),
    ]
    # Rows against SciPy alone (NumPy has no IIR filter or spectrogram): ours, theirs, goal.
    scipy_rows = [
        ("Butterworth BP 4, zero-phase, 3 x 1.8 M", "BM_ButterworthZeroPhase3Channels",
         sp_sosfiltfilt3, 0.5),
        ("Butterworth BP 4, causal, 3 x 1.8 M", "BM_ButterworthCausal3Channels",
         sp_sosfilt3, None),
        ("Spectrogram 1 x 1.8 M, Zoom All (ms < 50)", "BM_SpectrogramZoomAll",
         sp_spectrogram, None),
    ]
    print(f"{'what':44} {'ours ms':>9} {'scipy ms':>9} {'ratio':>6} {'goal':>5}"
          f" {'numpy ms':>9} {'ratio':>6}")
    for name, key, theirs, numpy_ms, goal in rows:
        mine = ours.get(key)
        numpy_text = f"{numpy_ms:9.2f}" if numpy_ms else f"{'-':>9}"
        if mine is None:
            print(f"{name:44} {'-':>9} {theirs:9.2f} {'':>6} {goal:5.2f} {numpy_text}")
            continue
        numpy_ratio = f" {mine / numpy_ms:6.3f}" if numpy_ms else ""
        print(f"{name:44} {mine:9.2f} {theirs:9.2f} {mine / theirs:6.3f} {goal:5.2f}"
              f" {numpy_text}{numpy_ratio}")
    for name, key, theirs, goal in scipy_rows:
        mine = ours.get(key)
        goal_text = f"{goal:5.2f}" if goal is not None else f"{'':>5}"
        if mine is None:
            print(f"{name:44} {'-':>9} {theirs:9.2f} {'':>6} {goal_text}")
            continue
        print(f"{name:44} {mine:9.2f} {theirs:9.2f} {mine / theirs:6.3f} {goal_text}")
    print(f"Detect Events: {len(found)} triggers, "
          + ("the same as SciPy's" if same else f"SciPy finds {len(events)}: {events}"))
    day = counters.get("BM_OpenSpectrumWholeDay")
    if day:
        print(f"{'Spectrum of a whole day at 100 sps (2^24)':44} {day['real_time']:9.1f} ms"
              f" (goal under 1000), {day.get('peak_MB', float('nan')):.0f} MB above the"
              f" recording (goal at most 800)")


if __name__ == "__main__":
    main()
