#!/usr/bin/env python3
"""Registers version 2 and version 1 in a fresh registry folder and compares
what `comreg dump` shows with the expected rows (module paths written as
<v1> and <v2>): every class, the plain and the ".1" manager names, and every
class again once version 1 is unregistered.

    registry_dump.py COMREG V1 V2 WORK EXPECTED
"""
import os
import shutil
import subprocess
import sys


def main():
    comreg, v1, v2, work, expected = sys.argv[1:6]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(os.environ, ORVANE_REGISTRY=work)

    def run(*args):
        done = subprocess.run([comreg] + list(args), env=env, capture_output=True, encoding='utf-8')
        if done.returncode != 0:
            sys.exit('comreg %s failed: %s%s' % (' '.join(args), done.stdout, done.stderr))
        return done.stdout.replace(v1, '<v1>').replace(v2, '<v2>')

    run('register', v2)
    run('register', v1)
    got = '# both registered\n' + run('dump')
    got += '# VantrelXML.QnDOMManager\n' + run('dump', 'VantrelXML.QnDOMManager')
    got += '# VantrelXML.QnDOMManager.1\n' + run('dump', 'VantrelXML.QnDOMManager.1')
    run('unregister', v1)
    got += '# version 1 unregistered\n' + run('dump')
    shutil.rmtree(work, ignore_errors=True)
    want = open(expected, encoding='utf-8').read()
    if got != want:
        print('comreg dump differs from %s; it printed:\n%s' % (expected, got))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
