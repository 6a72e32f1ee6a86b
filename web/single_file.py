# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes slate.html, the page as one file that runs opened from a disk:
the page's own index.html with its styles, its script, its icon and the
single-file module (the wasm inside it) written in, the class report's
single-file module held in a script that does not run until the report is
asked for (web/page/class-report.js), the manifest left out (installing
needs a server), and a line saying so.

usage: single_file.py PAGE_FOLDER MODULE_JS REPORT_MODULE_JS OUT_HTML
"""
import base64
import pathlib
import sys

NOTE = ('<p id="single-file">This copy runs from its file: to install slate or use it offline '
        'as an app, open it from a web server.</p>\n')


def inline_script(text, source, attributes=''):
    # A script's text ends at the first "</script": one inside it would cut it short.
    if '</script' in text.lower():
        sys.exit(f'single_file.py: {source} holds "</script", which would end it early in slate.html')
    return f'<script{attributes}>\n{text}</script>\n'


def replace_once(html, line, by):
    if html.count(line) != 1:
        sys.exit(f'single_file.py: index.html should hold "{line.strip()}" once; '
                 'a change there needs one here too')
    return html.replace(line, by)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.split('\n\n')[1])
    page, module, report, out = (pathlib.Path(argument) for argument in sys.argv[1:])
    html = (page / 'index.html').read_text(encoding='utf-8')
    icon = base64.b64encode((page / 'icon.svg').read_bytes()).decode('ascii')
    steps = [
        ('<html lang="en">\n', '<html lang="en" data-single-file>\n'),
        ('<link rel="manifest" href="manifest.webmanifest">\n', ''),
        ('href="icon.svg"', f'href="data:image/svg+xml;base64,{icon}"'),
        ('<link rel="stylesheet" href="slate.css">\n',
         '<style>\n' + (page / 'slate.css').read_text(encoding='utf-8') + '</style>\n'),
        ('</nav>\n', '</nav>\n' + NOTE),
        ('<script src="scorm.js"></script>\n',
         inline_script((page / 'scorm.js').read_text(encoding='utf-8'), 'scorm.js')),
        ('<script src="page-storage.js"></script>\n',
         inline_script((page / 'page-storage.js').read_text(encoding='utf-8'), 'page-storage.js')),
        ('<script src="class-folder.js"></script>\n',
         inline_script((page / 'class-folder.js').read_text(encoding='utf-8'), 'class-folder.js')),
        ('<script src="slate-page.js"></script>\n',
         inline_script((page / 'slate-page.js').read_text(encoding='utf-8'), 'slate-page.js')),
        ('<script src="class-report.js"></script>\n',
         inline_script((page / 'class-report.js').read_text(encoding='utf-8'), 'class-report.js') +
         inline_script(report.read_text(encoding='utf-8'), report.name,
                       ' type="text/plain" id="slate-report-code"')),
        ('<script src="slate.js"></script>\n',
         inline_script(module.read_text(encoding='utf-8'), module.name)),
    ]
    for line, by in steps:
        html = replace_once(html, line, by)
    out.write_text(html, encoding='utf-8')


main()
