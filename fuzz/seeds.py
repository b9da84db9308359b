#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into <out>/<target>/ from tests/fixtures and a
few small hand-made inputs. Each target's input layout is described at the top of its file."""
import pathlib
import struct
import sys

root = pathlib.Path(__file__).resolve().parent.parent
out = pathlib.Path(sys.argv[1])
data_dir = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None
fixtures = sorted((root / "tests" / "fixtures").rglob("*.syx"))


def put(target, name, blob):
    d = out / target
    d.mkdir(parents=True, exist_ok=True)
    (d / name).write_bytes(bytes(blob))


for f in fixtures:
    body = f.read_bytes()
    tag = f.parent.name + "-" + f.stem
    put("fuzz_open_file", tag, body)
    put("fuzz_received_patches", tag, body)
    for flags in (0, 1, 5):
        put("fuzz_sysex_parser", f"{tag}-{flags}", [flags] + list(body))
    for model in (0, 1, 2, 3, 4):  # every target model
        put("fuzz_convert", f"{tag}-{model}", [0, model, 2] + list(body))
    put("fuzz_patch_report", f"{tag}-0", [0, 4] + list(body))
    put("fuzz_patch_report", f"{tag}-1", [0, 5] + list(body))

# A Standard MIDI File with one SysEx event and an information block.
info = [0xF0, 0, 0, 0, 0x1B, 0x12, 1, 3, 0, 0, 0, ord("a"), ord("b"), ord("c"), 0xF7]
smf_event = [0x00, 0xF0, len(info) - 1] + info[1:]
put("fuzz_sysex_parser", "midi-info", [2] + list(b"MThd") + [0, 0, 0, 6, 0, 0, 0, 1, 0, 96]
    + list(b"MTrk") + list(struct.pack(">I", len(smf_event))) + smf_event)
put("fuzz_sysex_parser", "info", [0] + info)
put("fuzz_open_file", "midi", list(b"MThd") + [0] * 10 + smf_event)
put("fuzz_open_file", "text", b"plain text\r\n")
put("fuzz_open_file", "zip", b"PK\x03\x04rest")

# Archives for the zip reader: members stored and deflated, in a folder and at the top.
import io
import zipfile
for name, method in (("stored", zipfile.ZIP_STORED), ("deflated", zipfile.ZIP_DEFLATED)):
    blob = io.BytesIO()
    with zipfile.ZipFile(blob, "w", method) as z:
        z.writestr("set/", b"")
        z.writestr("set/bank.syx", bytes([0xF0, 0x41, 0x10, 0x00, 0x46, 0x12, 0, 0, 0, 0, 1, 0x7F, 0xF7]))
        z.writestr("notes.txt", b"plain text\r\n" * 20)
        z.writestr("empty.txt", b"")
    put("fuzz_zip", name, blob.getvalue())

put("fuzz_info_block", "date", [3, 0] + [0, 0, 2, 50, 1, 0, 0, 0, 0, 1])
put("fuzz_info_block", "text", [0, 0, 5, 0, 0, 0, ord("x"), 0, 0, 1, 100])
put("fuzz_info_block", "round", [0, 1] + list(b"creator\xe9name") + [0] * 30)

for m in range(5):
    for unit in (0, 1):
        put("fuzz_sysex_address", f"{m}-{unit}", [m, unit, 0, 0, 0, 0])
        put("fuzz_sysex_address", f"{m}-{unit}-patch", [m, unit, 0x10, 0, 0, 0])

# A librarian file: one patch record after the header (first byte 1: header supplied).
record = struct.pack(">iii", 1713, 1, 1701) + bytes(1705)
put("fuzz_gxg", "one", [1] + list(record))
put("fuzz_gxg", "two", [1] + list(record) * 2)

# Clipboard blocks (first byte 1: signature supplied): one slot, and a GT-5 bank line.
slot = [0] + [0x10] * 1693 + [1, ord("s"), 0, 0] + [0] * 8
put("fuzz_clip_block", "one", [1, 1, 1, 10] + slot)
put("fuzz_clip_block", "short", [1, 1, 1, 3] + slot[:1694])
line = [5, 0b10101, 5]
for k in range(5):
    line += ([k] + [0x11] * 1693 + [0, 0, 0] + [0] * 8) if k % 2 == 0 else [255]
put("fuzz_clip_block", "line", [1] + line)

put("fuzz_data_files", "table", [0, 2, 0, 1, 0, ord("a"), 0, 0, 2, 0, ord("b"), ord("c")])
put("fuzz_data_files", "ui-head", [2, 19, 0] + [0, 0, 0, 0] * 122)
if data_dir and (data_dir / "GTinit.ui").exists():
    put("fuzz_data_files", "ui", [2] + list((data_dir / "GTinit.ui").read_bytes()))
    put("fuzz_data_files", "sys-head", [1] + list((data_dir / "GTinit.sys").read_bytes()[:4096]))

store = 43862
put("fuzz_configuration", "v3", [0] + list(struct.pack("<i", 3)) + [1] * store)
put("fuzz_configuration", "v2", [2] + list(struct.pack("<i", 2)) + [2] * 19105)
put("fuzz_configuration", "v1", [0] + list(struct.pack("<i", 1)) + [3] * 19095)
put("fuzz_configuration", "oldest", [1] + list(struct.pack("<i", 1)) + [4] * 10400)
put("fuzz_configuration", "other-slot", [3] + list(struct.pack("<i", 3)) + [5] * store)

put("fuzz_value_text", "zero", [0] * 16)
put("fuzz_value_text", "some", list(range(1, 40)))
put("fuzz_convert", "raw", [4, 0, 0] + [0x40] * 1693)
put("fuzz_patch_report", "raw", [4, 0] + [0x01] * 1693)



def web_link(name, url, filt):
    return (struct.pack("<I", len(name)) + name + struct.pack("<I", len(url)) + url +
            struct.pack("<i", filt))


put("fuzz_web_links", "two", web_link(b"Boss", b"https://www.boss.info", 0) + web_link(b"", b"x", -1))
put("fuzz_web_links", "cut", web_link(b"Boss", b"https://www.boss.info", 0)[:-2])

# The workbook layouts of data/ (second byte odd), and patch bytes for the cells (even).
for i, m in enumerate((3, 5, 6, 8, 10)):
    layout = root / "data" / f"gt{m}" / "workbook.tsv"
    put("fuzz_workbook", f"layout-gt{m}", [i, 1] + list(layout.read_bytes()))
    put("fuzz_workbook", f"patch-gt{m}", [i, 0] + [0x45] * 1693)
