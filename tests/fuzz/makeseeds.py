#!/usr/bin/python3
"""Writes the fuzz targets' seed corpora from the samples the tests use.

Run from the repository root after tests gain new samples:
    /usr/bin/python3 tests/fuzz/makeseeds.py
Each seed is named by the first 16 hex digits of its SHA-1, so running it
again adds only what is new.
"""
import glob
import hashlib
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CORPUS = os.path.join(ROOT, "tests", "fuzz", "corpus")
MAX_SEED = 4096
RAW = re.compile(r'R"([^(\s]{0,16})\((.*?)\)\1"', re.S)
# As tests/support/fakesearchresponder.cpp describes a terminal.
SEARCH_ANSWER = {"sn": "SN-1", "productName": "KL-FAKE", "width": 1920, "height": 1080, "aliasName": "fake-SN-1",
                 "logined": False, "username": [], "tcpPort": 16603, "ftpPort": 16621, "syssetTcpPort": 16613,
                 "syssetFtpPort": 16622, "key": "k-SN-1", "platform": "linux", "privacy": False, "ip": "10.9.8.7",
                 "loginedUsernames": ["admin"]}
PLAIN = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def raw_strings(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return [m.group(2) for m in RAW.finditer(f.read())]


def plain_strings(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = RAW.sub("", f.read())
    out = []
    for m in PLAIN.finditer(text):
        try:
            out.append(json.loads('"' + m.group(1) + '"'))
        except ValueError:
            pass
    return out


def is_json_document(text):
    try:
        return isinstance(json.loads(text), (dict, list))
    except ValueError:
        return False


def write(target, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    if not data or len(data) > MAX_SEED:
        return
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    name = hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    tests = sorted(glob.glob(os.path.join(ROOT, "tests", "**", "*_test.cpp"), recursive=True))
    for path in tests:
        for text in raw_strings(path):
            if not is_json_document(text):
                continue
            write("records", text)
            if '"sn"' in text and text.lstrip().startswith("{"):
                write("search", b"\x01" + text.encode("utf-8"))
            if '"label"' in text and '"node"' in text:
                write("http", b"\x00\x00\x00" + text.encode("utf-8"))
    # The search answer the fake search responder sends, and the search frame.
    write("search", b"\x01" + json.dumps(SEARCH_ANSWER, separators=(",", ":")).encode("utf-8"))
    with open(os.path.join(CORPUS, "frame", "search"), "rb") as f:
        write("search", b"\x00" + f.read())
    for path in glob.glob(os.path.join(ROOT, "tests", "dorvancommon", "jsonserializer", "fixtures", "*.json")):
        with open(path, "rb") as f:
            write("records", f.read())
    # Log lines and texts the masking tests use, JSON or not.
    for text in raw_strings(os.path.join(ROOT, "tests", "common", "logredact_test.cpp")) + plain_strings(
            os.path.join(ROOT, "tests", "common", "logredact_test.cpp")):
        if len(text) > 8:
            write("redact", text)
    # LIST replies as the listing tests write them.
    for path in (os.path.join(ROOT, "tests", "dorvancommon", "dorvancommon_test.cpp"),):
        lines = [s for s in plain_strings(path) if re.match(r"^[-dl][-rwx]{9} ", s) or s.startswith("total ")]
        if lines:
            write("ftplisting", "".join(lines))
            for line in lines:
                write("ftplisting", line)


if __name__ == "__main__":
    main()
