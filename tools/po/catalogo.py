#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The texts the game shows, and its catalogues.

The source texts are the game's own Spanish: every label of the scenes and templates under
data/, and every text the code marks with Shown("...") or Compose("... %d ...", n) (read
out with xgettext). A composed text keeps a %d for each number and a %s for each name.

  catalogo.py --pot po/cinco-carriles.pot   writes the template translators start from
  catalogo.py --update                      the template, merged into every po/<lang>.po
  catalogo.py --check                       every source text has a translation in each
                                            catalogue of po/LINGUAS but Spanish, every .po
                                            passes msgfmt --check, and no text is set in
                                            the code without its mark
  catalogo.py --missing [LANG]              the texts that still need a translation, as .po
                                            entries to fill in (all languages, or LANG)

After a merge that brings new texts: --update, then --missing en lists what to write in
po/en.po; --check passes once each has its msgstr.

Needs xgettext, msgfmt and msgmerge (Debian package gettext).
"""
import argparse
import json
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
CODE = ["Scripts", "engine", "platform", "app"]
KEYWORDS = ["Shown", "Compose"]
# Lines that write a widget's text; a string literal on one must be in a mark.
# Avisar(e, ...) or Avisar(engine(), ...) is the notice on screen; Avisar(*this, ...) and
# GUARDIA(...) are log lines for people, in English, and need no mark.
SETTERS = re.compile(r'PonerTexto\s*\(|(?:->|\.)text\s*=[^=]|\bAvisar\s*\(\s*(?:e|engine\(\))\s*,|'
                     r'\b(?:headline|body)\s*=[^=]')


def letters(text):
    return any(c.isalpha() for c in text)


def scene_texts():
    """(text, where) of every label in the scenes and templates."""
    out = []
    for path in sorted((ROOT / "data").rglob("*.json")):
        rel = path.relative_to(ROOT)

        def walk(node, trail):
            if isinstance(node, dict):
                name = node.get("name")
                here = trail + [name] if isinstance(name, str) else trail
                if node.get("type") in ("Label", "Label3D") and isinstance(node.get("text"), str):
                    if letters(node["text"]):
                        out.append((node["text"], "%s:%s" % (rel, "/".join(here))))
                for v in node.values():
                    walk(v, here)
            elif isinstance(node, list):
                for v in node:
                    walk(v, trail)
        walk(json.loads(path.read_text(encoding="utf-8")), [])
    return out


def code_files():
    files = []
    for folder in CODE:
        files += sorted(p for p in (ROOT / folder).rglob("*") if p.suffix in (".cpp", ".h"))
    return files


def po_entries(text):
    """(msgid, msgstr, references) of each entry of a .po or .pot text; a fuzzy entry, which
    msgfmt leaves out, has an empty msgstr."""
    entries = []
    refs, field, parts, fuzzy = [], None, {"msgid": [], "msgstr": []}, False

    def flush():
        nonlocal refs, parts, fuzzy
        if parts["msgid"] or parts["msgstr"]:
            entries.append(("".join(parts["msgid"]), "" if fuzzy else "".join(parts["msgstr"]), refs))
        refs, parts, fuzzy = [], {"msgid": [], "msgstr": []}, False

    for line in text.splitlines():
        if line.startswith("#:"):
            if field == "msgstr":
                flush()
            refs += line[2:].split()
            field = None
        elif line.startswith("#~"):
            continue  # an obsolete entry
        elif line.startswith("#") or not line.strip():
            if field == "msgstr":
                flush()
                field = None
            if line.startswith("#,") and "fuzzy" in line:
                fuzzy = True
        else:
            m = re.match(r'^(msgid|msgstr|msgid_plural|msgstr\[\d+\]|msgctxt)\s+(".*")$', line)
            if m:
                if m.group(1) == "msgid" and field == "msgstr":
                    flush()
                field = {"msgid": "msgid", "msgstr": "msgstr", "msgstr[0]": "msgstr"}.get(m.group(1), "other")
                value = m.group(2)
            else:
                value = line.strip()
            if field in parts:
                parts[field].append(json.loads(value))
    flush()
    return entries


def code_texts():
    """(text, where) of every marked text of the code, through xgettext."""
    with tempfile.TemporaryDirectory() as tmp:
        pot = pathlib.Path(tmp) / "codigo.pot"
        # Files without line numbers, so that the catalogues do not change with every edit.
        subprocess.run(["xgettext", "--language=C++", "--from-code=UTF-8", "--no-wrap", "--add-location=file",
                        "-o", str(pot)]
                       + ["--keyword=%s:1" % k for k in KEYWORDS]
                       + [str(p.relative_to(ROOT)) for p in code_files()], cwd=ROOT, check=True)
        if not pot.exists():
            return []
        return [(msgid, " ".join(refs)) for msgid, _, refs in po_entries(pot.read_text(encoding="utf-8"))
                if msgid and letters(msgid)]


def unmarked():
    """Lines of the code that write a widget's text from a string literal with no mark."""
    problems = []
    for path in code_files():
        for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            code = line.split("//")[0]
            if not SETTERS.search(code):
                continue
            for lit in re.finditer(r'"((?:[^"\\]|\\.)*)"', code):
                before = code[:lit.start()]
                marked = re.search(r'\b(?:%s)\s*\($' % "|".join(KEYWORDS), before.rstrip())
                if letters(lit.group(1)) and not marked:
                    problems.append("%s:%d: the text \"%s\" is shown with no mark: write Shown(\"...\") or "
                                    "Compose(\"...\", ...)" % (path.relative_to(ROOT), n, lit.group(1)))
    return problems


def all_texts():
    texts = {}
    for text, where in scene_texts() + code_texts():
        texts.setdefault(text, []).append(where)
    return texts


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t") + '"'


def write_pot(path, texts):
    lines = ['# The texts of Cinco Carriles, in its own Spanish. Written by tools/po/catalogo.py.',
             '# SPDX-License-Identifier: MIT', 'msgid ""', 'msgstr ""',
             '"Project-Id-Version: cinco-carriles\\n"', '"MIME-Version: 1.0\\n"',
             '"Content-Type: text/plain; charset=UTF-8\\n"', '"Content-Transfer-Encoding: 8bit\\n"', '']
    # A scene's sample of a sentence the code writes ("Monedas: 0") is read as that sentence.
    sentences = [re.compile(sentence_pattern(t)) for t in texts if re.search(r"%[ds]", t)]
    for text in sorted(texts):
        if "%" not in text and any(s.fullmatch(text) for s in sentences):
            continue
        lines += ["#: " + w for w in sorted(set(" ".join(texts[text]).split()))]
        if "%" in text:
            lines.append("#, c-format")
        lines += ["msgid " + quote(text), 'msgstr ""', ""]
    path.write_text("\n".join(lines), encoding="utf-8")


def sentence_pattern(msgid):
    out, i = "", 0
    while i < len(msgid):
        if msgid.startswith("%d", i):
            out, i = out + r"([0-9]+(?:\.[0-9]+)?)", i + 2
        elif msgid.startswith("%s", i):
            out, i = out + "(.+?)", i + 2
        elif msgid.startswith("%%", i):
            out, i = out + "%", i + 2
        else:
            out, i = out + re.escape(msgid[i]), i + 1
    return out


def languages():
    return [l.strip() for l in (ROOT / "po/LINGUAS").read_text().splitlines() if l.strip() and not l.startswith("#")]


def untranslated(language, texts):
    """The source texts with no translation in po/<language>.po, as the game reads it: a
    text is found as it stands, or as one of the sentences with places for its numbers
    (%d) and names (%s)."""
    po = ROOT / "po" / (language + ".po")
    translated = {msgid: msgstr for msgid, msgstr, _ in po_entries(po.read_text(encoding="utf-8")) if msgid}
    sentences = [re.compile(sentence_pattern(msgid)) for msgid, msgstr in translated.items()
                 if msgstr and re.search(r"%[ds]", msgid)]
    return [text for text in sorted(texts)
            if not translated.get(text) and not any(s.fullmatch(text) for s in sentences)]


def missing(wanted):
    """Prints each text still to translate as a .po entry; 1 when there is any."""
    texts = all_texts()
    count = 0
    for language in languages():
        if language == "es" or (wanted and language != wanted):
            continue
        for text in untranslated(language, texts):
            count += 1
            print("# po/%s.po" % language)
            print("\n".join("#: " + w for w in sorted(set(texts[text]))))
            if "%" in text:
                print("#, c-format")
            print("msgid " + quote(text))
            print('msgstr ""\n')
    print("# %d texts to translate" % count, file=sys.stderr)
    return 1 if count else 0


def check():
    problems = unmarked()
    texts = all_texts()
    for text, where in texts.items():
        if "%" in text:
            bare = re.sub(r"%[ds%]", "", text)
        else:
            bare = ""
        if re.search(r"[0-9]", bare):
            problems.append("%s: the text \"%s\" writes a number as it stands: give it as %%d" % (where[0], text))
    for language in languages():
        po = ROOT / "po" / (language + ".po")
        result = subprocess.run(["msgfmt", "--check", "-o", "/dev/null", str(po)], capture_output=True, text=True)
        # A warning too (a header field missing, say): the build compiles every catalogue
        # with --check and keeps its output clean.
        if result.returncode != 0 or result.stderr.strip():
            problems.append("po/%s.po does not pass msgfmt --check:\n%s" % (language, result.stderr.strip()))
            continue
        if language == "es":
            continue  # the game's own texts are its Spanish
        for text in untranslated(language, texts):
            problems.append("po/%s.po has no translation of \"%s\" (shown by %s)"
                            % (language, text.replace("\n", "\\n"), ", ".join(texts[text])))
    for p in problems:
        print(p)
    if any("has no translation of" in p for p in problems):
        print("tools/po/catalogo.py --update, then --missing, gives them as .po entries to fill in")
    print("%d texts, %d problems" % (len(texts), len(problems)))
    return 1 if problems else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--pot")
    ap.add_argument("--update", action="store_true")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--list", action="store_true", help="print every source text and where it is shown")
    ap.add_argument("--missing", nargs="?", const="", metavar="LANG",
                    help="print the texts still to translate, as .po entries")
    a = ap.parse_args()
    if a.list:
        for text, where in sorted(all_texts().items()):
            print(json.dumps(text, ensure_ascii=False), " ".join(where))
    if a.pot or a.update:
        pot = pathlib.Path(a.pot) if a.pot else ROOT / "po/cinco-carriles.pot"
        write_pot(pot, all_texts())
        if a.update:
            for language in languages():
                po = ROOT / "po" / (language + ".po")
                subprocess.run(["msgmerge", "--quiet", "--update", "--backup=none", "--no-wrap", "--no-fuzzy-matching",
                                "--previous", str(po), str(pot)],
                               check=True)
    if a.missing is not None:
        sys.exit(missing(a.missing))
    if a.check:
        sys.exit(check())


if __name__ == "__main__":
    main()
