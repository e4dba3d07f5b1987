#!/usr/bin/env python3
"""Lists includes that reach a folder above the including one (the layer order of CMakeLists.txt)."""
import os, re, sys
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
order = ['platform', 'core', 'controls', 'base', 'records', 'reports', 'staff', 'clients', 'dispatch',
         'visits', 'complaints', 'dispatchviews', 'calls', 'statistics', 'maintenance', 'frame']
rank = {f: i for i, f in enumerate(order)}
bad = 0
for folder in order:
    for dirpath, _, files in os.walk(os.path.join(root, folder)):
        for f in files:
            if not f.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(dirpath, f)
            for n, line in enumerate(open(path, encoding='utf-8'), 1):
                m = re.match(r'#include "([a-z]+)/', line)
                if m and m.group(1) in rank and rank[m.group(1)] > rank[folder]:
                    print(f'{os.path.relpath(path, root)}:{n}: {line.strip()}')
                    bad += 1
sys.exit(1 if bad else 0)
