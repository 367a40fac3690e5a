#!/usr/bin/env python3
"""Checks the Android package as a phone would meet it: the signature the installer verifies, the manifest the
launcher and the store read, the host classes the runtime loads, and the game files it serves.

Usage: check_package.py [APK] [WEB_SITE]   (default: build/android/skyvane.apk and build/web/site)

Exits 0 when every check passes, 1 when one fails (each failure is printed), and 77 (CTest's "skipped") when the
package or the tools are missing, saying why - except with CI=true, where a check that cannot run fails.
"""
import os
import re
import shutil
import subprocess
import sys
import zipfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PACKAGE = "com.skyvane.game"
MIN_SDK = 24
TARGET_SDK = 34
# The app asks for no permission: its files are in the APK and the haptic tick is the view's own feedback.
EXPECTED_PERMISSIONS = []
GAME = "Lcom/skyvane/game/"
# Each host class: its superclass, the interfaces it implements and the methods it must have.
CLASSES = {
    "HostActivity": ("Landroid/app/Activity;", [],
                     ["onCreate", "onResume", "onPause", "onWindowFocusChanged", "onBackPressed", "onDestroy"]),
    "PageClient": ("Landroid/webkit/WebViewClient;", [], ["shouldInterceptRequest", "shouldOverrideUrlLoading"]),
    "WorkerClient": ("Landroid/webkit/ServiceWorkerClient;", [], ["shouldInterceptRequest"]),
    "AssetServer": ("Ljava/lang/Object;", [], ["answer", "isGame", "mimeType"]),
    "GameBridge": ("Ljava/lang/Object;", [], ["hapticFeedback", "exitApp"]),
    "HapticTick": ("Ljava/lang/Object;", ["Ljava/lang/Runnable;"], ["run"]),
    "LeaveApp": ("Ljava/lang/Object;", ["Ljava/lang/Runnable;"], ["run"]),
}
# What the page may call on window.SkyvaneAndroid: public, and annotated, or the WebView hides them.
BRIDGE_METHODS = ["hapticFeedback", "exitApp"]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
    return ok


def skip(why):
    if os.environ.get("CI") == "true":
        print(f"FAILED: android package: {why} (CI=true: these checks must run)")
        sys.exit(1)
    print(f"SKIPPED: android package: {why}")
    sys.exit(77)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def project_version():
    text = open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8").read()
    name = re.search(r"^project\(Skyvane VERSION ([0-9.]+)", text, re.M).group(1)
    parts = [int(p) for p in name.split(".")] + [0, 0]
    return name, str(parts[0] * 10000 + parts[1] * 100 + parts[2])


def check_signature(apk):
    out = run("apksigner", "verify", "--verbose", apk)
    check(out.startswith("Verifies"), f"apksigner does not verify the package:\n{out}")
    for scheme in ("v2", "v3"):
        check(re.search(rf"Verified using {scheme} scheme .*: true", out) is not None, f"not signed with the {scheme} scheme")


def check_manifest(apk):
    badging = run("aapt", "dump", "badging", apk)
    name, code = project_version()
    check(f"package: name='{PACKAGE}' versionCode='{code}' versionName='{name}'" in badging,
          f"package line should name {PACKAGE} {name} ({code}): {badging.splitlines()[0]}")
    check(f"sdkVersion:'{MIN_SDK}'" in badging, f"minimum SDK is not {MIN_SDK}")
    check(f"targetSdkVersion:'{TARGET_SDK}'" in badging, f"target SDK is not {TARGET_SDK}")
    check(f"launchable-activity: name='{PACKAGE}.HostActivity'" in badging, "HostActivity is not the launchable activity")
    check("application-label:'Skyvane'" in badging, "the app is not called Skyvane")
    check("uses-gl-es: '0x30000'" in badging, "the package does not ask for OpenGL ES 3.0 (WebGL 2)")
    permissions = sorted(re.findall(r"^uses-permission: name='([^']+)'", run("aapt", "dump", "permissions", apk), re.M))
    check(permissions == sorted(EXPECTED_PERMISSIONS), f"permissions {permissions}, expected {EXPECTED_PERMISSIONS}")
    check("uses-permission" not in badging, "badging lists a permission")

    # Portrait, full screen, and never reloaded for a change of size or density.
    tree = run("aapt", "dump", "xmltree", apk, "AndroidManifest.xml")
    activity = tree[tree.index("E: activity"):]
    check(re.search(r"A: android:screenOrientation\(0x[0-9a-f]+\)=\(type 0x10\)0x1\b", activity) is not None,
          "the activity is not portrait")
    check(re.search(r"A: android:exported\(0x[0-9a-f]+\)=\(type 0x12\)0xffffffff", activity) is not None,
          "the launcher activity is not exported (Android 12 refuses to install it)")
    changes = re.search(r"A: android:configChanges\(0x[0-9a-f]+\)=\(type 0x11\)(0x[0-9a-f]+)", activity)
    # orientation 0x80, screenSize 0x400, smallestScreenSize 0x800, screenLayout 0x100, density 0x1000
    check(changes is not None and int(changes.group(1), 16) & 0x1d80 == 0x1d80,
          "the activity would be restarted (and the race reloaded) by a size or density change")
    # The app's theme is ours, on the framework's full-screen theme without a title bar (its public id).
    framework = run("aapt", "dump", "resources", "/usr/share/android-framework-res/framework-res.apk")
    fullscreen = re.search(r"resource (0x[0-9a-f]+) android:style/Theme.Material.NoActionBar.Fullscreen:", framework)
    ours = run("aapt", "dump", "--values", "resources", apk)
    style = re.search(r"resource (0x[0-9a-f]+) com.skyvane.game:style/Skyvane: <bag>\n\s+Parent=(0x[0-9a-f]+)", ours)
    check(fullscreen is not None and style is not None and style.group(2) == fullscreen.group(1)
          and re.search(rf"A: android:theme\(0x[0-9a-f]+\)=@{style.group(1)}", tree) is not None,
          "the app's theme is not the full-screen one")


def parse_dex(dex_text):
    """Classes of a dexdump listing: descriptor -> {super, interfaces, methods: {name: access flags}}."""
    classes, current, section = {}, None, None
    for line in dex_text.splitlines():
        if m := re.match(r"\s+Class descriptor\s+: '([^']+)'", line):
            current = classes.setdefault(m.group(1), {"super": None, "access": 0, "interfaces": [], "methods": {}})
            section, method = None, None
        elif current is not None and section is None and (m := re.match(r"\s+Access flags\s+: 0x([0-9a-f]+)", line)):
            current["access"] = int(m.group(1), 16)
        elif current is None:
            continue
        elif m := re.match(r"\s+Superclass\s+: '([^']+)'", line):
            current["super"] = m.group(1)
        elif re.match(r"\s+Interfaces\s+-", line):
            section = "interfaces"
        elif re.match(r"\s+(Static fields|Instance fields)\s+-", line):
            section = "fields"
        elif re.match(r"\s+(Direct|Virtual) methods\s+-", line):
            section = "methods"
        elif section == "interfaces" and (m := re.match(r"\s+#\d+\s+: '([^']+)'", line)):
            current["interfaces"].append(m.group(1))
        elif section == "methods" and (m := re.match(r"\s+name\s+: '([^']+)'", line)):
            method = m.group(1)
        elif section == "methods" and (m := re.match(r"\s+access\s+: 0x([0-9a-f]+)", line)):
            current["methods"][method] = int(m.group(1), 16)
    return classes


def framework_table():
    """The comment table in HostActivity.smali: 'Class.method' -> API level."""
    source = open(os.path.join(ROOT, "android", "smali", "com", "skyvane", "game", "HostActivity.smali"),
                  encoding="utf-8").read()
    table = {}
    for m in re.finditer(r"^#   ([A-Z][A-Za-z]*\.[<>A-Za-z]+)\S*(?: .*)? (\d+)$", source, re.M):
        table[m.group(1)] = int(m.group(2))
    return table


def check_code(apk, work):
    with zipfile.ZipFile(apk) as z:
        dexes = [n for n in z.namelist() if re.fullmatch(r"classes\d*\.dex", n)]
        check(dexes == ["classes.dex"], f"expected one classes.dex, found {dexes}")
        dex = os.path.join(work, "classes.dex")
        with open(dex, "wb") as f:
            f.write(z.read("classes.dex"))
    classes = parse_dex(run("dexdump", dex))
    for name, (superclass, interfaces, methods) in CLASSES.items():
        found = classes.get(f"{GAME}{name};")
        if not check(found is not None, f"no class {name} in classes.dex"):
            continue
        check(found["super"] == superclass, f"{name} extends {found['super']}, expected {superclass}")
        check(found["interfaces"] == interfaces, f"{name} implements {found['interfaces']}, expected {interfaces}")
        missing = [m for m in methods if m not in found["methods"]]
        check(not missing, f"{name} lacks {missing}")
    annotations = run("dexdump", "-a", dex)
    check(classes.get(f"{GAME}HostActivity;", {}).get("access", 0) & 0x1, "HostActivity is not public (Android makes it)")
    check(classes.get(f"{GAME}GameBridge;", {}).get("access", 0) & 0x1, "GameBridge is not public")
    bridge = classes.get(f"{GAME}GameBridge;", {"methods": {}})["methods"]
    for method in BRIDGE_METHODS:
        check(bridge.get(method, 0) & 0x1, f"GameBridge.{method} is not public")
        check(re.search(rf"'{method}'\n\s+VISIBILITY_RUNTIME Landroid/webkit/JavascriptInterface;", annotations),
              f"GameBridge.{method} has no @JavascriptInterface (the page could not call it)")

    # Every framework method the code calls, or overrides, is in the table, none above the minimum SDK.
    table = framework_table()
    check(len(table) > 0, "no framework table in HostActivity.smali")
    for name, level in table.items():
        check(level <= MIN_SDK, f"{name} needs API {level}, above the minimum {MIN_SDK}")
    code = run("dexdump", "-d", dex)
    called = set(re.findall(r"invoke-[a-z/]+ \{[^}]*\}, L(?:android|java)/[A-Za-z/]*?/([A-Za-z]+);\.([<>A-Za-z]+):", code))
    overridden = {(c["super"].rsplit("/", 1)[-1].rstrip(";"), m)
                  for d, c in classes.items() if d.startswith(GAME) and c["super"].startswith("Landroid/")
                  for m, access in c["methods"].items() if not m.startswith("<") and not access & 0x2}
    for cls, method in sorted(called | overridden):
        check(f"{cls}.{method}" in table, f"{cls}.{method} is used but missing from the framework table")


def check_assets(apk, site):
    with zipfile.ZipFile(apk) as z:
        packaged = {n[len("assets/site/"):]: n for n in z.namelist() if n.startswith("assets/site/")}
        expected = sorted(os.path.relpath(os.path.join(d, f), site).replace(os.sep, "/")
                          for d, _, files in os.walk(site) for f in files)
        check(sorted(packaged) == expected,
              f"packaged files differ from {site}: only packaged {sorted(set(packaged) - set(expected))}, "
              f"only built {sorted(set(expected) - set(packaged))}")
        for name in expected:
            if name in packaged:
                with open(os.path.join(site, name), "rb") as f:
                    check(z.read(packaged[name]) == f.read(), f"assets/site/{name} differs from the web build's")
        check("index.html" in packaged and "game.wasm" in packaged, "the package has no game in it")
        check(not any(n.startswith("assets/") and not n.startswith("assets/site/") for n in z.namelist()),
              "assets outside assets/site/")


def main():
    apk = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "android", "skyvane.apk")
    site = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build", "web", "site")
    for tool in ("apksigner", "aapt", "dexdump"):
        if not shutil.which(tool):
            skip(f"no {tool} (scripts/setup android installs it)")
    if not os.path.isfile(apk):
        skip(f"no package {apk} (scripts/build-android makes it)")
    if not os.path.isdir(site):
        skip(f"no web build {site} to compare with (scripts/build-web)")
    work = os.path.join(os.path.dirname(apk), "check")
    os.makedirs(work, exist_ok=True)
    for step in (check_signature, check_manifest):
        step(apk)
    check_code(apk, work)
    check_assets(apk, site)
    for failure in failures:
        print(f"FAILED: {failure}")
    if failures:
        return 1
    print(f"android package: {apk} is signed, declares what it should, holds the host classes and the web build")
    return 0


if __name__ == "__main__":
    sys.exit(main())
