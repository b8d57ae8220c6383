#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the web page with its own texts in every language the program speaks.

The texts are the context Page of translations/pyrlax_<language>.ts (their
source texts from packaging/web/texts.js), each keyed by its comment. In PAGE,
@PAGE_TEXTS@ becomes the table of them by language, the source language
first, as a JavaScript object, and @PAGE_NOSCRIPT@ the sentence that asks for
JavaScript in every language, each in its own lang. A language is then one
.ts file for the page as for the program.
  scripts/web/page-texts.py PAGE TRANSLATIONS-FOLDER >index.html
"""
import glob
import html
import json
import os
import sys
import xml.etree.ElementTree as ElementTree


def page_texts(folder):
    """The page's texts by language, {language: {key: text}}, the source first."""
    source = {}
    translated = {}
    source_language = None
    files = sorted(glob.glob(os.path.join(folder, 'pyrlax_*.ts')))
    if not files:
        sys.exit(f'page-texts.py: no pyrlax_*.ts in {folder}')
    for path in files:
        root = ElementTree.parse(path).getroot()
        source_language = root.get('sourcelanguage')
        language = root.get('language')
        texts = translated.setdefault(language, {})
        for context in root.iter('context'):
            if context.findtext('name') != 'Page':
                continue
            for message in context.iter('message'):
                key = message.findtext('comment')
                translation = message.find('translation')
                if not key or translation is None or translation.get('type') or not translation.text:
                    sys.exit(f'page-texts.py: {path}: the page\'s text {key!r} has no finished translation')
                if source.setdefault(key, message.findtext('source')) != message.findtext('source'):
                    sys.exit(f'page-texts.py: {path}: the page\'s text {key!r} has another source: '
                             'build the update_translations target')
                texts[key] = translation.text
    if not source:
        sys.exit(f'page-texts.py: no context Page in {folder}')
    for language, texts in translated.items():
        if texts.keys() != source.keys():
            sys.exit(f'page-texts.py: {language} lacks the page\'s texts '
                     f'{sorted(source.keys() - texts.keys())}')
    return {source_language: source, **dict(sorted(translated.items()))}


def main():
    page, folder = sys.argv[1:3]
    texts = page_texts(folder)
    with open(page, encoding='utf-8') as file:
        text = file.read()
    for mark in ('@PAGE_TEXTS@', '@PAGE_NOSCRIPT@'):
        if mark not in text:
            sys.exit(f'page-texts.py: {page} has no {mark}')
    # In a script element: no "</" may end it early.
    table = json.dumps(texts, ensure_ascii=False, indent=1).replace('<', '\\u003c')
    noscript = '\n'.join(f'<span lang="{language}">{html.escape(each["noscript"])}</span>'
                         for language, each in texts.items())
    sys.stdout.write(text.replace('@PAGE_TEXTS@', table).replace('@PAGE_NOSCRIPT@', noscript))


if __name__ == '__main__':
    main()
