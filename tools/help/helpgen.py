#!/usr/bin/env python3
"""Help pages of the window programs: build them from a source text, check them.

A source text holds a program's help: a few header lines, then one topic per
block.

    title: Layout Definition Help          title of the contents page
    contents: html/hvp_lay.htm             the contents page (relative to the help folder)
    style: html/help.css                   where the shared style sheet goes

    == 1500 | html/hvp_150.htm | The Layout Definition window
    body...

A topic line gives the topic's keys (blank-separated numbers, decimal or 0x..;
"-" for a page opened by name only), its file (relative to the help folder,
"/" separated) and its title. Body lines: paragraphs separated by blank
lines; "### text" a heading; "- text" a list item; "| a | b" a table row
("|| a | b" a heading row); "> text" a note. Inline: [text](file) links to a
page of the help folder, **bold**, `code`.

build: writes every page, the contents page (a list of the topics in source
order) and the style sheet into the help folder, and, with --map, the help map
("key,file" lines, CR LF) of every numeric key of every source.

check: the keys given map to pages that exist (--map, --keys) and the pages
given exist (--files); with --contents, every link of every page names a file
that exists and every page is reachable from one of the contents pages; with
--lint, xmllint --html reports nothing for any page.
"""
import argparse
import html
import os
import re
import shutil
import subprocess
import sys


class Topic:
    def __init__(self, keys, file, title, line):
        self.keys, self.file, self.title, self.line = keys, file, title, line
        self.body = []


class Source:
    def __init__(self, path):
        self.path = path
        self.header = {}
        self.topics = []
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        for n, line in enumerate(lines, 1):
            if line.startswith("=="):
                parts = [p.strip() for p in line[2:].split("|")]
                if len(parts) != 3 or not parts[1] or not parts[2]:
                    fail(f"{path}:{n}: a topic line is '== keys | file | title'")
                keys = [] if parts[0] == "-" else [parse_key(path, n, k) for k in parts[0].split()]
                self.topics.append(Topic(keys, parts[1], parts[2], n))
            elif self.topics:
                self.topics[-1].body.append(line)
            elif ":" in line:
                name, value = line.split(":", 1)
                self.header[name.strip()] = value.strip()
        for name in ("title", "contents", "style"):
            if name not in self.header:
                fail(f"{path}: the header has no '{name}:' line")


def fail(text):
    print(f"helpgen: {text}", file=sys.stderr)
    sys.exit(1)


def parse_key(path, n, text):
    try:
        return int(text, 0)
    except ValueError:
        fail(f"{path}:{n}: '{text}' is not a help key")


def link(page, target):
    return os.path.relpath(target, os.path.dirname(page) or ".")


INLINE = re.compile(r"\[([^\]]+)\]\(([^)]+)\)|\*\*(.+?)\*\*|`([^`]+)`")


def inline(page, text):
    out, pos = [], 0
    for m in INLINE.finditer(text):
        out.append(html.escape(text[pos:m.start()], quote=False))
        if m.group(1):
            out.append(f'<a href="{html.escape(link(page, m.group(2)))}">{html.escape(m.group(1), quote=False)}</a>')
        elif m.group(3):
            out.append(f"<b>{html.escape(m.group(3), quote=False)}</b>")
        else:
            out.append(f"<code>{html.escape(m.group(4), quote=False)}</code>")
        pos = m.end()
    out.append(html.escape(text[pos:], quote=False))
    return "".join(out)


def body_html(page, lines):
    out = []
    para, block = [], None  # block: "ul" or "table" while one is open

    def flush():
        nonlocal para, block
        if para:
            out.append(f"<p>{inline(page, ' '.join(para))}</p>")
            para = []
        if block:
            out.append(f"</{block}>")
            block = None

    def open_block(kind):
        nonlocal block
        if block != kind:
            flush()
            out.append(f"<{kind}>")
            block = kind

    for raw in lines:
        line = raw.strip()
        if not line:
            flush()
        elif line.startswith("### "):
            flush()
            out.append(f"<h2>{inline(page, line[4:])}</h2>")
        elif line.startswith("> "):
            flush()
            out.append(f'<p class="note">{inline(page, line[2:])}</p>')
        elif line.startswith("- "):
            if para:
                flush()
            open_block("ul")
            out.append(f"<li>{inline(page, line[2:])}</li>")
        elif line.startswith("|"):
            if para:
                flush()
            open_block("table")
            head = line.startswith("||")
            cells = [c.strip() for c in line.lstrip("|").split("|")]
            tag = "th" if head else "td"
            out.append("<tr>" + "".join(f"<{tag}>{inline(page, c)}</{tag}>" for c in cells) + "</tr>")
        elif block == "ul" and out and raw.startswith("  "):
            out[-1] = out[-1][:-5] + " " + inline(page, line) + "</li>"
        else:
            if block:
                flush()
            para.append(line)
    flush()
    return "\n".join(out)


def page_html(page, title, body, source):
    style = link(page, source.header["style"])
    contents = link(page, source.header["contents"])
    nav = "" if page == source.header["contents"] else (
        f'<p class="nav"><a href="{html.escape(contents)}">{html.escape(source.header["title"], quote=False)}: Contents</a></p>\n')
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            f"<title>{html.escape(title, quote=False)}</title>\n"
            f'<link rel="stylesheet" href="{html.escape(style)}">\n</head>\n<body>\n{nav}'
            f"<h1>{html.escape(title, quote=False)}</h1>\n{body}\n</body>\n</html>\n")


def write(path, text):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def build(args):
    sources = [Source(p) for p in args.sources]
    if args.stamp and os.path.isfile(args.stamp):
        # Pages of an earlier build go first, so a renamed topic leaves no stale page.
        with open(args.stamp, encoding="utf-8") as f:
            for old in f.read().splitlines():
                if old and os.path.isfile(os.path.join(args.root, old)):
                    os.remove(os.path.join(args.root, old))
    files, keys, map_lines = {}, {}, []
    for s in sources:
        for t in s.topics:
            where = f"{s.path}:{t.line}"
            if t.file in files or t.file == s.header["contents"]:
                fail(f"{where}: {t.file} is written twice (also {files.get(t.file, 'the contents')})")
            files[t.file] = where
            for k in t.keys:
                if k in keys:
                    fail(f"{where}: key {k} is already {keys[k]}")
                keys[k] = where
                map_lines.append(f"{k},{t.file}")
            write(os.path.join(args.root, t.file), page_html(t.file, t.title, body_html(t.file, t.body), s))
        page = s.header["contents"]
        items = "\n".join(f'<li><a href="{html.escape(link(page, t.file))}">{html.escape(t.title, quote=False)}</a></li>'
                          for t in s.topics)
        intro = body_html(page, s.header.get("intro", "").split("\\n"))
        write(os.path.join(args.root, page), page_html(page, s.header["title"], f"{intro}\n<ul>\n{items}\n</ul>", s))
        target = os.path.join(args.root, s.header["style"])
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(args.style, target)
    if args.map:
        with open(args.map, "w", encoding="ascii", newline="") as f:
            f.write("".join(line + "\r\n" for line in map_lines))
    if args.stamp:
        written = sorted(files) + [s.header["contents"] for s in sources]
        write(args.stamp, "\n".join(written) + "\n")


HREF = re.compile(r'href="([^"#]+)')


def read_map(path):
    """The help map as the programs read it: "key,file" lines; a line without a comma is skipped."""
    entries = {}
    with open(path, encoding="ascii") as f:
        for line in f.read().splitlines():
            if "," in line:
                key, file = line.split(",", 1)
                entries[int(key)] = file
    return entries


def all_pages(root):
    pages = set()
    for folder, _, names in os.walk(root):
        pages.update(os.path.relpath(os.path.join(folder, n), root) for n in names if n.endswith((".htm", ".html")))
    return pages


def check_table(args, errors):
    if args.map:
        entries = read_map(args.map)
        for key in [int(k, 0) for k in args.keys.split(",") if k]:
            if key not in entries:
                errors.append(f"key {key} has no line in {args.map}")
            elif not os.path.isfile(os.path.join(args.root, entries[key])):
                errors.append(f"key {key}: {entries[key]} does not exist")
    for file in [f for f in args.files.split(",") if f]:
        if not os.path.isfile(os.path.join(args.root, file)):
            errors.append(f"{file} does not exist")


def check_links(args, pages, errors):
    links = {}
    for page in sorted(pages):
        with open(os.path.join(args.root, page), encoding="utf-8") as f:
            text = f.read()
        links[page] = set()
        for href in HREF.findall(text):
            target = os.path.normpath(os.path.join(os.path.dirname(page), href))
            if not os.path.isfile(os.path.join(args.root, target)):
                errors.append(f"{page}: the link {href} names no file")
            elif target.endswith((".htm", ".html")):
                links[page].add(target)
    todo = [c for c in args.contents.split(",") if c]
    for c in todo:
        if c not in pages:
            errors.append(f"the contents page {c} does not exist")
    seen = set()
    while todo:
        page = todo.pop()
        if page in seen or page not in links:
            continue
        seen.add(page)
        todo.extend(links[page])
    for page in sorted(pages - seen):
        errors.append(f"{page} cannot be reached from the contents")


def check_lint(args, pages, errors):
    for page in sorted(pages):
        lint = subprocess.run(["xmllint", "--html", "--noout", os.path.join(args.root, page)],
                              capture_output=True, text=True)
        if lint.returncode != 0 or lint.stdout or lint.stderr:
            errors.append(f"{page}: xmllint: {(lint.stdout + lint.stderr).strip()}")


def check(args):
    errors = []
    pages = all_pages(args.root)
    if not pages:
        errors.append(f"{args.root} holds no pages")
    check_table(args, errors)
    if args.contents:
        check_links(args, pages, errors)
    if args.lint:
        check_lint(args, pages, errors)
    for e in errors:
        print(e, file=sys.stderr)
    print(f"{len(pages)} pages, {len(errors)} problems")
    return 1 if errors else 0


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = p.add_subparsers(dest="command", required=True)
    b = sub.add_parser("build")
    b.add_argument("--root", required=True)
    b.add_argument("--style", required=True)
    b.add_argument("--map")
    b.add_argument("--stamp")
    b.add_argument("sources", nargs="+")
    c = sub.add_parser("check")
    c.add_argument("--root", required=True)
    c.add_argument("--contents", default="")
    c.add_argument("--lint", action="store_true")
    c.add_argument("--map")
    c.add_argument("--keys", default="")
    c.add_argument("--files", default="")
    args = p.parse_args()
    if args.command == "build":
        build(args)
        return 0
    return check(args)


if __name__ == "__main__":
    sys.exit(main())
