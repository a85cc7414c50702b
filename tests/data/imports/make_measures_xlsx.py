# Writes measures.xlsx: the table of measures.csv as a workbook package of the newer format (a
# zip package of XML parts), with only the parts such a package needs. The entries' times are
# fixed, so that the same bytes come out on every run.
import csv
import zipfile
from xml.sax.saxutils import escape

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELATIONSHIPS = "http://schemas.openxmlformats.org/package/2006/relationships"
OFFICE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
HEADER = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'


def column_letter(index):
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZ"[index]


def cell(row, index, text):
    reference = f"{column_letter(index)}{row}"
    try:
        float(text)
        return f'<c r="{reference}"><v>{text}</v></c>'
    except ValueError:
        return f'<c r="{reference}" t="inlineStr"><is><t>{escape(text)}</t></is></c>'


with open("measures.csv", newline="") as source:
    table = list(csv.reader(source))
rows = "".join(
    f'<row r="{r}">' + "".join(cell(r, i, text) for i, text in enumerate(values) if text) + "</row>"
    for r, values in enumerate(table, start=1))

parts = {
    "[Content_Types].xml": HEADER
    + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    + '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    + '<Default Extension="xml" ContentType="application/xml"/>'
    + '<Override PartName="/xl/workbook.xml" '
    + 'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
    + '<Override PartName="/xl/worksheets/sheet1.xml" '
    + 'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
    + "</Types>",
    "_rels/.rels": HEADER
    + f'<Relationships xmlns="{RELATIONSHIPS}">'
    + f'<Relationship Id="rId1" Type="{OFFICE}/officeDocument" Target="xl/workbook.xml"/>'
    + "</Relationships>",
    "xl/workbook.xml": HEADER
    + f'<workbook xmlns="{MAIN}" xmlns:r="{OFFICE}">'
    + '<sheets><sheet name="measures" sheetId="1" r:id="rId1"/></sheets></workbook>',
    "xl/_rels/workbook.xml.rels": HEADER
    + f'<Relationships xmlns="{RELATIONSHIPS}">'
    + f'<Relationship Id="rId1" Type="{OFFICE}/worksheet" Target="worksheets/sheet1.xml"/>'
    + "</Relationships>",
    "xl/worksheets/sheet1.xml": HEADER + f'<worksheet xmlns="{MAIN}"><sheetData>{rows}</sheetData></worksheet>',
}

with zipfile.ZipFile("measures.xlsx", "w", zipfile.ZIP_DEFLATED) as package:
    for name, text in parts.items():
        entry = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
        entry.compress_type = zipfile.ZIP_DEFLATED
        package.writestr(entry, text.encode("utf-8"))
