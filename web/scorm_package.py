# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the SCORM 1.2 package of the page: the page's files (without their
compressed copies and the bare page it is measured against) and an
imsmanifest.xml naming one SCO, whose launch page is index.html and whose
resource lists every file of the zip.

usage: scorm_package.py SITE_FOLDER FACTS_JSON OUT_ZIP [--mastery N] [--class TEXT]
       scorm_package.py --check [--mastery N] [--class TEXT]   (the options only)

FACTS_JSON is what CMake wrote from project() (identifier, title, version).
--mastery N (0 to 100): the percentage a drill needs for "passed" (below
it, "failed"); without it a scored drill is "completed". --class TEXT: the
class the pupils are signed in with (the launch data, class=TEXT); without
it menu1 asks for it.
"""
import argparse
import json
import pathlib
import sys
import urllib.parse
import zipfile
from xml.sax.saxutils import escape, quoteattr

LAUNCH = 'index.html'
MANIFEST = 'imsmanifest.xml'
# A class as menu1's field keeps it: at most 15 characters.
CLASS_LENGTH = 15


def fail(message):
    sys.exit(f'scorm_package.py: {message}')


def mastery(text):
    if not text.isdigit() or not 0 <= int(text) <= 100:
        raise argparse.ArgumentTypeError(f'"{text}" is not a whole percentage from 0 to 100')
    return int(text)


def class_name(text):
    if text.strip() == '' or len(text) > CLASS_LENGTH or any(ord(c) < 32 or ord(c) == 127 for c in text):
        raise argparse.ArgumentTypeError(
            f'"{text}" is not a class of 1 to {CLASS_LENGTH} characters without control characters')
    return text


def page_files(site):
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob('*') if p.is_file())
    return [f for f in files if not f.endswith(('.br', '.gz')) and not f.startswith('bare/') and f != MANIFEST]


def manifest(facts, files, options):
    item_extras = ''
    if options.class_name is not None:
        # The launch data is read as an address's query: class=4B.
        data = 'class=' + urllib.parse.quote(options.class_name, safe=' ')
        item_extras += f'        <adlcp:datafromlms>{escape(data)}</adlcp:datafromlms>\n'
    if options.mastery is not None:
        item_extras += f'        <adlcp:masteryscore>{options.mastery}</adlcp:masteryscore>\n'
    file_lines = ''.join(f'      <file href={quoteattr(f)}/>\n' for f in files)
    identifier = quoteattr(facts['identifier'])
    title = escape(facts['title'])
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier={identifier} version={quoteattr(facts['version'])}
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="organization">
    <organization identifier="organization">
      <title>{title}</title>
      <item identifier="item" identifierref="resource">
        <title>{title}</title>
{item_extras}      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="resource" type="webcontent" adlcp:scormtype="sco" href="{LAUNCH}">
{file_lines}    </resource>
  </resources>
</manifest>
'''


def main():
    parser = argparse.ArgumentParser(prog='scorm_package.py', description=__doc__.split('\n\n')[0])
    parser.add_argument('site', type=pathlib.Path, nargs='?')
    parser.add_argument('facts', type=pathlib.Path, nargs='?')
    parser.add_argument('out', type=pathlib.Path, nargs='?')
    parser.add_argument('--mastery', type=mastery)
    parser.add_argument('--class', dest='class_name', type=class_name)
    parser.add_argument('--check', action='store_true', help='check the options, before a build')
    options = parser.parse_args()
    if options.check:
        return
    if options.out is None:
        parser.error('the site folder, the facts and the zip to make are needed')
    try:
        facts = json.loads(options.facts.read_text(encoding='utf-8'))
    except (OSError, ValueError) as error:
        fail(f'{options.facts}: {error}')
    if not all(isinstance(facts.get(k), str) and facts[k] for k in ('identifier', 'title', 'version')):
        fail(f'{options.facts}: it should name the identifier, the title and the version')
    files = page_files(options.site)
    if LAUNCH not in files:
        fail(f'{options.site} holds no {LAUNCH}: build the page first (scripts/web)')
    options.out.parent.mkdir(parents=True, exist_ok=True)
    partial = options.out.with_name(options.out.name + '.part')
    with zipfile.ZipFile(partial, 'w', zipfile.ZIP_DEFLATED) as package:
        package.writestr(MANIFEST, manifest(facts, files, options))
        for name in files:
            package.write(options.site / name, name)
    partial.replace(options.out)


main()
