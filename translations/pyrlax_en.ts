<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Page</name>
    <message>
        <source>Для игры нужен JavaScript.</source>
        <comment>noscript</comment>
        <translation>The game needs JavaScript.</translation>
    </message>
    <message>
        <source>Загрузка…</source>
        <comment>loading</comment>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>Загрузка: %1 из %2 МБ</source>
        <comment>fetched</comment>
        <extracomment>%1 of %2 megabytes of the program fetched so far.</extracomment>
        <translation>Loading: %1 of %2 MB</translation>
    </message>
    <message>
        <source>Запуск…</source>
        <comment>starting</comment>
        <translation>Starting…</translation>
    </message>
    <message>
        <source>Pyrlax завершена.</source>
        <comment>ended</comment>
        <translation>Pyrlax has ended.</translation>
    </message>
    <message>
        <source>Pyrlax завершена с кодом %1.</source>
        <comment>endedWith</comment>
        <translation>Pyrlax has ended with status %1.</translation>
    </message>
    <message>
        <source>Ошибка: %1</source>
        <comment>failed</comment>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Игра открывается только с веб-сервера: запустите в её папке python3 -m http.server и откройте http://localhost:8000/.</source>
        <comment>file</comment>
        <translation>The game opens only from a web server: run python3 -m http.server in its folder and open http://localhost:8000/.</translation>
    </message>
    <message>
        <source>Этот браузер не умеет WebAssembly: откройте игру в свежем Chromium, Firefox или Safari.</source>
        <comment>noWasm</comment>
        <translation>This browser has no WebAssembly: open the game in a recent Chromium, Firefox or Safari.</translation>
    </message>
    <message>
        <source>В этом браузере нет WebGL: включите его в настройках или откройте игру в другом браузере.</source>
        <comment>noWebGL</comment>
        <translation>This browser has no WebGL: turn it on in its settings or open the game in another browser.</translation>
    </message>
    <message>
        <source>Сервер не отдал файлы игры: выложите на него всю её папку.</source>
        <comment>missing</comment>
        <translation>The server did not send the game&apos;s files: put its whole folder on it.</translation>
    </message>
    <message>
        <source>Файл игры pyrlax.wasm повреждён: выложите папку игры заново.</source>
        <comment>corrupt</comment>
        <translation>The game&apos;s file pyrlax.wasm is damaged: put the game&apos;s folder on the server again.</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <comment>keys</comment>
        <extracomment>The touch screen&apos;s row of key buttons, and two of them: the arrow keys.</extracomment>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Влево</source>
        <comment>left</comment>
        <translation>Left</translation>
    </message>
    <message>
        <source>Вправо</source>
        <comment>right</comment>
        <translation>Right</translation>
    </message>
    <message>
        <source>Лицензии</source>
        <comment>licences</comment>
        <extracomment>The link to the licences of what the page carries.</extracomment>
        <translation>Licences</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Пожарная машина</source>
        <translation>Fire engine</translation>
    </message>
    <message>
        <source>Нульмерная игра</source>
        <translation>0-dimensional game</translation>
    </message>
    <message>
        <source>Одномерная игра</source>
        <translation>1-dimensional game</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Полезная информация</source>
        <translation>Useful information</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Время на</source>
        <translation>Time limit</translation>
    </message>
    <message>
        <source>один пожар</source>
        <translation> for one fire</translation>
    </message>
    <message>
        <source>(мс)</source>
        <translation>(ms)</translation>
    </message>
    <message>
        <source>Потушенные</source>
        <translation>Fires fought</translation>
    </message>
    <message>
        <source>Лампа</source>
        <translation>Lamp</translation>
    </message>
    <message>
        <source>не горит</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Вы сгорели</source>
        <translation>You burned</translation>
    </message>
    <message>
        <source>на работе</source>
        <translation>out at work</translation>
    </message>
    <message>
        <source>пожары</source>
        <translation>  so far</translation>
    </message>
    <message>
        <source>Время на один пожар (мс)</source>
        <translation>Time limit for one fire (ms)</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>красный</source>
        <translation>red</translation>
    </message>
    <message>
        <source>зелёный</source>
        <translation>green</translation>
    </message>
    <message>
        <source>голубой</source>
        <translation>light blue</translation>
    </message>
    <message>
        <source>клавиша %1, %2</source>
        <translation>key %1, %2</translation>
    </message>
    <message>
        <source>Игра началась</source>
        <translation>Game started</translation>
    </message>
    <message>
        <source>Пожаров: %1</source>
        <translation>Fires fought: %1</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Пожар</source>
        <translation>Fire</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source> Время на 1 </source>
        <translation> Time for 1 </translation>
    </message>
    <message>
        <source> пожар  (мс) </source>
        <translation> fire  (ms) </translation>
    </message>
    <message>
        <source> Потушенные </source>
        <translation> Extinguished </translation>
    </message>
    <message>
        <source>      пожары       </source>
        <translation>      fires       </translation>
    </message>
    <message>
        <source>Вода</source>
        <translation>Water</translation>
    </message>
    <message>
        <source>Вы сгорели на работе</source>
        <translation>You burned out at work</translation>
    </message>
    <message>
        <source>Пожарный аппарат</source>
        <translation>Fire-fighting apparatus</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Время на 1 пожар (мс)</source>
        <translation>Time for 1 fire (ms)</translation>
    </message>
    <message>
        <source>позиция %1</source>
        <translation>position %1</translation>
    </message>
    <message>
        <source>Игра началась</source>
        <translation>Game started</translation>
    </message>
    <message>
        <source>Потушено: %1</source>
        <translation>Put out: %1</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Портрет автора</source>
        <translation>Portrait of the author</translation>
    </message>
    <message>
        <source>Автор</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>The Pyrlax</translation>
    </message>
    <message>
        <source>проекта Pyrlax</source>
        <translation>project team</translation>
    </message>
    <message>
        <source>г. Н-ск      2026</source>
        <translation>N-sk        2026</translation>
    </message>
    <message>
        <source>Сайт:pyrlax.example.org </source>
        <translation>Site: pyrlax.example.org</translation>
    </message>
    <message>
        <source>Почта:team@ pyrlax.example.org</source>
        <translation>Mail: team@pyrlax.example.org</translation>
    </message>
    <message>
        <source>Сайт: pyrlax.example.org, ссылка</source>
        <translation>Site: pyrlax.example.org, link</translation>
    </message>
    <message>
        <source>Почта: team@pyrlax.example.org, ссылка</source>
        <translation>Mail: team@pyrlax.example.org, link</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Игра Pyrlax</source>
        <translation>The Pyrlax game</translation>
    </message>
    <message>
        <source>Двух- и трёхмерными играми сейчас никого
не удивишь, поэтому мы написали нульмерную
и одномерную игры — две в одной. Игра, естественно,
называется «Pyrlax» и посвящается доблестным
пожарным. Желаем им больше времени без работы!</source>
        <translation>Two- and three-dimensional games surprise nobody these days, so we have written a zero-dimensional and a one-dimensional game: two in one. The game is naturally called &quot;Pyrlax&quot;, and it is dedicated to our valiant firefighters. We wish them plenty of quiet days!</translation>
    </message>
    <message>
        <source>Об игре</source>
        <translation>About the game</translation>
    </message>
    <message>
        <source>Нульмерная игра 0.</source>
        <translation>Zero-dimensional game</translation>
    </message>
    <message>
        <source>Эта игра нульмерная, 
потому что в ней ничто 
не движется 
в пространстве. </source>
        <translation>This game is zero-dimensional because nothing in it moves in space.</translation>
    </message>
    <message>
        <source>Вы — диспетчер 
пожарной части. 
О начале пожара вам 
сообщает лампа 
на пульте. </source>
        <translation>You are the dispatcher of a fire station. A lamp on the control panel tells you that a fire has broken out.</translation>
    </message>
    <message>
        <source>Красная лампа: горят 
деревянные части 
здания, нужно дать 
воду — нажмите 
клавишу 1. </source>
        <translation>Red lamp: wooden parts of a building are burning and need water. Press key 1.</translation>
    </message>
    <message>
        <source>Зелёная лампа: горят 
химикаты, нужно дать 
нейтрализующий 
раствор — нажмите 
клавишу 2. </source>
        <translation>Green lamp: chemicals are burning and need a neutralising solution. Press key 2.</translation>
    </message>
    <message>
        <source>Голубая лампа: горит 
газ, нужно дать пену — 
нажмите клавишу 3. </source>
        <translation>Light blue lamp: gas is burning and needs foam. Press key 3.</translation>
    </message>
    <message>
        <source>Если вы опоздаете или 
дадите не то, что 
нужно, то сгорите 
вместе со зданием. </source>
        <translation>If you are too late or use the wrong extinguishing agent, you burn along with the building.</translation>
    </message>
    <message>
        <source>Сложность игры 
задаётся временем 
на тушение одного 
пожара: от 100 до 5000 
миллисекунд (то есть 
от 0,1 до 5 секунд). </source>
        <translation>The difficulty is the time you have to put out one fire: from 100 to 5000 milliseconds (0.1 to 5 seconds).</translation>
    </message>
    <message>
        <source>Внимание! Программа 
не предназначена 
для людей, которые 
плохо переносят 
мелькание картинок 
на экране (эпилепсия 
и т. п.).</source>
        <translation>Warning! This program is not suitable for people who are sensitive to flickering images (epilepsy and the like).</translation>
    </message>
    <message>
        <source>Нульмерная игра</source>
        <translation>Zero-dimensional game</translation>
    </message>
    <message>
        <source>Одномерная игра 1.</source>
        <translation>One-dimensional game</translation>
    </message>
    <message>
        <source>Эта игра одномерная, 
потому что движение 
в ней происходит 
в одном измерении — 
по горизонтали. </source>
        <translation>This game is one-dimensional because everything in it moves in one dimension: horizontally.</translation>
    </message>
    <message>
        <source>Вы управляете 
специальным 
пожарным аппаратом, 
который ездит по 
рельсам под потолком. </source>
        <translation>You control a special fire-fighting apparatus that runs on rails under the ceiling.</translation>
    </message>
    <message>
        <source>Когда начнётся пожар, 
подведите аппарат 
клавишами-стрелками 
так, чтобы он встал 
над огнём, и аппарат 
зальёт огонь водой. </source>
        <translation>When a fire breaks out, bring the apparatus over it with the arrow keys, and it will douse the flames with water.</translation>
    </message>
    <message>
        <source>Двигать аппарат 
(ползунок) мышью 
можно, но не 
рекомендуется: тогда 
сбивается счёт 
потушенных пожаров. </source>
        <translation>You can also move the apparatus (the slider) with the mouse, but this is not recommended: it throws off the count of fires put out.</translation>
    </message>
    <message>
        <source>Если вы не успеете, 
то сгорите. </source>
        <translation>If you are too slow, you burn.</translation>
    </message>
    <message>
        <source>Сложность задаётся 
так же, как 
в нульмерной игре: 
временем на тушение 
одного пожара от 100 
до 5000 миллисекунд 
(от 0,1 до 5 секунд). </source>
        <translation>The difficulty is set as in the zero-dimensional game: by the time you have to put out one fire, from 100 to 5000 milliseconds (0.1 to 5 seconds).</translation>
    </message>
    <message>
        <source>Ещё одно 
предупреждение: очень 
редко при нажатии 
«Старт» появляется 
сообщение 
«Cannot focus a disabled 
or invisible window». 
Тогда щёлкните 
мышью по рельсам 
и снова нажмите 
«Старт». Если и это 
не поможет, выйдите 
из окна игры и зайдите 
в него снова. </source>
        <translation>One more warning: very rarely, pressing &quot;Start&quot; brings up the message &quot;Cannot focus a disabled or invisible window&quot;. If that happens, click on the rails and press &quot;Start&quot; again. If that does not help, leave the game window and open it again.</translation>
    </message>
    <message>
        <source>Одномерная игра</source>
        <translation>One-dimensional game</translation>
    </message>
</context>
<context>
    <name>TForm6</name>
    <message>
        <source>Полезная информация</source>
        <translation>Useful information</translation>
    </message>
    <message>
        <source>Здесь могла бы быть</source>
        <translation>Your advert could</translation>
    </message>
    <message>
        <source>ваша реклама </source>
        <translation>be right here </translation>
    </message>
    <message>
        <source>Спонсоры могут со мной  связаться, написав по адресу</source>
        <translation>Sponsors are welcome to write to us at</translation>
    </message>
    <message>
        <source>Почта: team@pyrlax.example.org, ссылка</source>
        <translation>Mail: team@pyrlax.example.org, link</translation>
    </message>
</context>
</TS>
