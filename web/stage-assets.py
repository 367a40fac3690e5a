#!/usr/bin/env python3
"""Copies the game's assets for the web build and cuts the DejaVu fonts down to the characters the game shows.

Usage: stage-assets.py ASSETS_DIR OUT_DIR

Every file of ASSETS_DIR is copied (the web plays the same data as the desktop), except level scenes that
config/Configuration.json does not list (the game cannot reach them); JSON is written without the layout
whitespace, which only costs memory in the browser. The two faces the UI uses,
DejaVuSans.ttf and DejaVuSans-Bold.ttf, are taken from ASSETS_DIR/fonts or from Debian's fonts-dejavu-core and
reduced to printable ASCII, Latin-1, common punctuation and every character that appears in a text asset,
which takes them from about 700 kB each to a few tens of kB.
"""
import json
import logging
import os
import shutil
import sys

SYSTEM_FONTS = "/usr/share/fonts/truetype/dejavu"
FACES = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]
TEXT_SUFFIXES = (".json", ".txt")
# Always kept: printable ASCII, Latin-1, dashes, quotes, ellipsis, bullet, the euro sign, arrows, the replacement char.
BASE_CHARS = (
    [chr(c) for c in range(0x20, 0x7F)]
    + [chr(c) for c in range(0xA0, 0x100)]
    + [chr(c) for c in range(0x2010, 0x2028)]
    + ["\u20ac", "\u2190", "\u2191", "\u2192", "\u2193", "\ufffd"]
)


def text_characters(root):
    chars = set()
    for folder, _, files in os.walk(root):
        for name in files:
            if name.endswith(TEXT_SUFFIXES):
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    chars.update(f.read())
    return {c for c in chars if c.isprintable()}


def reachable_scenes(assets):
    """The scene files the game can load: the start-up scene and the levels the configuration lists."""
    with open(os.path.join(assets, "config", "Configuration.json"), encoding="utf-8") as f:
        levels = json.load(f).get("Levels", [])
    return {"Boot.json"} | {f"{name}.json" for name in levels}


def no_duplicate_keys(pairs):
    keys = [k for k, _ in pairs]
    if len(keys) != len(set(keys)):
        raise ValueError("duplicate key")
    return dict(pairs)


def minify_json(path):
    """Rewrites a JSON file compactly; a file that is not plain JSON (or repeats a key) is left as it is."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    try:
        value = json.loads(text, object_pairs_hook=no_duplicate_keys)
        compact = json.dumps(value, ensure_ascii=False, separators=(",", ":"), allow_nan=False)
    except ValueError:
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write(compact)


def subset_font(source, target, chars):
    from fontTools import subset

    logging.getLogger("fontTools").setLevel(logging.ERROR)

    options = subset.Options()
    options.hinting = False          # stb_truetype rasterises without hints
    options.layout_features = ["kern"]  # the text layout kerns pairs; nothing else of GPOS/GSUB is read
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]  # keep the licence-relevant names
    options.notdef_outline = True
    options.drop_tables += ["MATH"]
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    subset.save_font(font, target, options)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    assets, out = sys.argv[1], sys.argv[2]
    if os.path.isdir(out):
        shutil.rmtree(out)
    scenes = reachable_scenes(assets)
    skipped = []

    def ignore(folder, names):
        if os.path.basename(folder) != "scenes" or os.path.dirname(os.path.abspath(folder)) != os.path.abspath(assets):
            return []
        left_out = [n for n in names if n.endswith(".json") and n not in scenes]
        skipped.extend(left_out)
        return left_out

    shutil.copytree(assets, out, ignore=ignore)
    if skipped:
        print(f"stage-assets: left out scenes no level list names: {', '.join(sorted(skipped))}")
    for folder, _, files in os.walk(out):
        for name in files:
            if name.endswith(".json"):
                minify_json(os.path.join(folder, name))
    chars = set(BASE_CHARS) | text_characters(assets)
    os.makedirs(os.path.join(out, "fonts"), exist_ok=True)
    for face in FACES:
        source = os.path.join(assets, "fonts", face)
        if not os.path.isfile(source):
            source = os.path.join(SYSTEM_FONTS, face)
        if not os.path.isfile(source):
            sys.exit(f"stage-assets: {face} not found in {assets}/fonts or {SYSTEM_FONTS} (install fonts-dejavu-core)")
        target = os.path.join(out, "fonts", face)
        try:
            subset_font(source, target, chars)
        except ImportError:
            sys.exit("stage-assets: Python's fontTools is missing (install python3-fonttools; scripts/setup web does)")
        print(f"stage-assets: {face} {os.path.getsize(source)} -> {os.path.getsize(target)} bytes, {len(chars)} characters")


if __name__ == "__main__":
    main()
