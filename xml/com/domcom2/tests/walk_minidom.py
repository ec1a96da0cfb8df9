#!/usr/bin/env python3
"""Walks documents through the DOM server with a comcli script and compares
the walk with Python's xml.dom.minidom walk of the same documents.

    walk_minidom.py [--class PROGID CLSID] COMREG COMCLI SERVER WORK FILE...

For each file the minidom tree is walked to write a comcli script that walks
the same nodes through the server (node type, name, value, the attribute
count and each attribute's value, the children) and the output comcli must
print; the test fails when comcli prints anything else. Documents in another
encoding than UTF-8 are given to minidom recoded, since expat reads only a
few encodings itself. --class names the manager class to create (version 2's
by default).
"""
import os
import re
import shutil
import subprocess
import sys
import xml.dom.minidom


def quoted(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def parse(path):
    raw = open(path, 'rb').read()
    m = re.match(rb'<\?xml[^>]*encoding="([^"]+)"', raw)
    if m and m.group(1).lower() not in (b'utf-8', b'utf8'):
        text = raw.decode(m.group(1).decode('ascii'))
        text = text.replace(m.group(0).decode('ascii'),
                            m.group(0).decode('ascii').replace(m.group(1).decode('ascii'), 'UTF-8'), 1)
        raw = text.encode('utf-8')
    return xml.dom.minidom.parseString(raw)


def walk(node, var, script, expected, counter):
    script.append('get %s.nodeType' % var)
    expected.append('%s.nodeType = %d' % (var, node.nodeType))
    script.append('get %s.nodeName' % var)
    expected.append('%s.nodeName = %s' % (var, quoted(node.nodeName)))
    script.append('get %s.nodeValue' % var)
    expected.append('%s.nodeValue = %s' % (var, quoted(node.nodeValue or '')))
    if node.nodeType == node.ELEMENT_NODE:
        attrs = node.attributes
        script.append('get %s.attributes -> %s_a' % (var, var))
        expected.append('%s.attributes = (object)' % var)
        script.append('get %s_a.length' % var)
        expected.append('%s_a.length = %d' % (var, attrs.length))
        for name in sorted(attrs.keys()):
            script.append('call %s.getAttribute %s' % (var, quoted(name)))
            expected.append('%s.getAttribute = %s' % (var, quoted(attrs[name].value)))
    kids = node.childNodes
    script.append('get %s.childNodes -> %s_k' % (var, var))
    expected.append('%s.childNodes = (object)' % var)
    script.append('get %s_k.length' % var)
    expected.append('%s_k.length = %d' % (var, len(kids)))
    for i, kid in enumerate(kids):
        counter[0] += 1
        child = 'n%d' % counter[0]
        script.append('call %s_k.item %d -> %s' % (var, i, child))
        expected.append('%s_k.item = (object)' % var)
        walk(kid, child, script, expected, counter)


def main():
    args = sys.argv[1:]
    progid, clsid = 'VantrelXML.QnDOMManager', '{D36F2E9E-0BFB-4399-B26B-AC4348850E26}'
    if args[0] == '--class':
        progid, clsid = args[1:3]
        args = args[3:]
    comreg, comcli, server, work = args[0:4]
    files = args[4:]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(os.environ, ORVANE_REGISTRY=work)
    subprocess.run([comreg, 'register', server], env=env, check=True, capture_output=True)
    failed = False
    for path in files:
        script = ['create m ' + progid, 'call m.createDocument -> d',
                  'call m.LoadFile $d %s' % quoted(os.path.abspath(path))]
        expected = ['created m (%s)' % clsid,
                    'm.createDocument = (object)', 'm.LoadFile = true']
        doc = parse(path)
        script.append('get d.childNodes -> top')
        expected.append('d.childNodes = (object)')
        script.append('get top.length')
        expected.append('top.length = %d' % len(doc.childNodes))
        counter = [0]
        for i, kid in enumerate(doc.childNodes):
            counter[0] += 1
            var = 't%d' % counter[0]
            script.append('call top.item %d -> %s' % (i, var))
            expected.append('top.item = (object)')
            walk(kid, var, script, expected, counter)
        script_path = os.path.join(work, os.path.basename(path) + '.comcli')
        open(script_path, 'w', encoding='utf-8').write('\n'.join(script) + '\n')
        done = subprocess.run([comcli, script_path], env=env, capture_output=True,
                              encoding='utf-8', errors='replace')
        want = '\n'.join(expected) + '\n'
        if done.stdout != want:
            failed = True
            got = done.stdout.splitlines()
            exp = want.splitlines()
            for n, (g, e) in enumerate(zip(got, exp)):
                if g != e:
                    print('%s: line %d: comcli printed %r, minidom gives %r' % (path, n + 1, g, e))
                    break
            else:
                print('%s: %d lines printed, %d expected' % (path, len(got), len(exp)))
            print(done.stderr)
    shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
