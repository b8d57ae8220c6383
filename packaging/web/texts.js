// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's own texts, in the source language: lupdate reads them into
// the context Page of every translations/pyrlax_<language>.ts, each with its
// key as the comment, and scripts/web/page-texts.py writes the page's table
// of every language from those files. The page never loads this file.
QT_TRANSLATE_NOOP('Page', 'Для игры нужен JavaScript.', 'noscript');
QT_TRANSLATE_NOOP('Page', 'Загрузка…', 'loading');
//: %1 of %2 megabytes of the program fetched so far.
QT_TRANSLATE_NOOP('Page', 'Загрузка: %1 из %2 МБ', 'fetched');
QT_TRANSLATE_NOOP('Page', 'Запуск…', 'starting');
QT_TRANSLATE_NOOP('Page', 'Pyrlax завершена.', 'ended');
QT_TRANSLATE_NOOP('Page', 'Pyrlax завершена с кодом %1.', 'endedWith');
QT_TRANSLATE_NOOP('Page', 'Ошибка: %1', 'failed');
QT_TRANSLATE_NOOP('Page', 'Игра открывается только с веб-сервера: запустите в её папке python3 -m http.server и откройте http://localhost:8000/.', 'file');
QT_TRANSLATE_NOOP('Page', 'Этот браузер не умеет WebAssembly: откройте игру в свежем Chromium, Firefox или Safari.', 'noWasm');
QT_TRANSLATE_NOOP('Page', 'В этом браузере нет WebGL: включите его в настройках или откройте игру в другом браузере.', 'noWebGL');
QT_TRANSLATE_NOOP('Page', 'Сервер не отдал файлы игры: выложите на него всю её папку.', 'missing');
QT_TRANSLATE_NOOP('Page', 'Файл игры pyrlax.wasm повреждён: выложите папку игры заново.', 'corrupt');
//: The touch screen's row of key buttons, and two of them: the arrow keys.
QT_TRANSLATE_NOOP('Page', 'Клавиши', 'keys');
QT_TRANSLATE_NOOP('Page', 'Влево', 'left');
QT_TRANSLATE_NOOP('Page', 'Вправо', 'right');
//: The link to the licences of what the page carries.
QT_TRANSLATE_NOOP('Page', 'Лицензии', 'licences');
