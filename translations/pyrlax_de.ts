<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="ru">
<context>
    <name>Page</name>
    <message>
        <source>Для игры нужен JavaScript.</source>
        <comment>noscript</comment>
        <translation>Das Spiel braucht JavaScript.</translation>
    </message>
    <message>
        <source>Загрузка…</source>
        <comment>loading</comment>
        <translation>Wird geladen…</translation>
    </message>
    <message>
        <source>Загрузка: %1 из %2 МБ</source>
        <comment>fetched</comment>
        <extracomment>%1 of %2 megabytes of the program fetched so far.</extracomment>
        <translation>Wird geladen: %1 von %2 MB</translation>
    </message>
    <message>
        <source>Запуск…</source>
        <comment>starting</comment>
        <translation>Wird gestartet…</translation>
    </message>
    <message>
        <source>Pyrlax завершена.</source>
        <comment>ended</comment>
        <translation>Pyrlax ist beendet.</translation>
    </message>
    <message>
        <source>Pyrlax завершена с кодом %1.</source>
        <comment>endedWith</comment>
        <translation>Pyrlax ist mit Status %1 beendet.</translation>
    </message>
    <message>
        <source>Ошибка: %1</source>
        <comment>failed</comment>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Игра открывается только с веб-сервера: запустите в её папке python3 -m http.server и откройте http://localhost:8000/.</source>
        <comment>file</comment>
        <translation>Das Spiel startet nur von einem Webserver: Führen Sie in seinem Ordner python3 -m http.server aus und öffnen Sie http://localhost:8000/.</translation>
    </message>
    <message>
        <source>Этот браузер не умеет WebAssembly: откройте игру в свежем Chromium, Firefox или Safari.</source>
        <comment>noWasm</comment>
        <translation>Dieser Browser kann kein WebAssembly: Öffnen Sie das Spiel in einem aktuellen Chromium, Firefox oder Safari.</translation>
    </message>
    <message>
        <source>В этом браузере нет WebGL: включите его в настройках или откройте игру в другом браузере.</source>
        <comment>noWebGL</comment>
        <translation>Dieser Browser hat kein WebGL: Schalten Sie es in den Einstellungen ein oder nehmen Sie einen anderen Browser.</translation>
    </message>
    <message>
        <source>Сервер не отдал файлы игры: выложите на него всю её папку.</source>
        <comment>missing</comment>
        <translation>Der Server hat die Dateien des Spiels nicht geliefert: Legen Sie den ganzen Ordner darauf.</translation>
    </message>
    <message>
        <source>Файл игры pyrlax.wasm повреждён: выложите папку игры заново.</source>
        <comment>corrupt</comment>
        <translation>Die Datei pyrlax.wasm des Spiels ist beschädigt: Legen Sie den Ordner des Spiels neu auf den Server.</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <comment>keys</comment>
        <extracomment>The touch screen&apos;s row of key buttons, and two of them: the arrow keys.</extracomment>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Влево</source>
        <comment>left</comment>
        <translation>Links</translation>
    </message>
    <message>
        <source>Вправо</source>
        <comment>right</comment>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Лицензии</source>
        <comment>licences</comment>
        <extracomment>The link to the licences of what the page carries.</extracomment>
        <translation>Lizenzen</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Пожарная машина</source>
        <translation>Feuerwehrauto</translation>
    </message>
    <message>
        <source>Нульмерная игра</source>
        <translation>Nulldimensionales Spiel</translation>
    </message>
    <message>
        <source>Одномерная игра</source>
        <translation>Eindimensionales Spiel</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>Über das Programm</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Полезная информация</source>
        <translation>Wissenswertes</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Клавиши</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Время на</source>
        <translation>Zeit für</translation>
    </message>
    <message>
        <source>один пожар</source>
        <translation>ein Feuer</translation>
    </message>
    <message>
        <source>(мс)</source>
        <translation>(ms)</translation>
    </message>
    <message>
        <source>Потушенные</source>
        <translation>Bekämpfte</translation>
    </message>
    <message>
        <source>Лампа</source>
        <translation>Lampe</translation>
    </message>
    <message>
        <source>не горит</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>Вы сгорели</source>
        <translation>Ausgebrannt</translation>
    </message>
    <message>
        <source>на работе</source>
        <translation>im Dienst</translation>
    </message>
    <message>
        <source>пожары</source>
        <translation>Brände</translation>
    </message>
    <message>
        <source>Время на один пожар (мс)</source>
        <translation>Zeit für ein Feuer (ms)</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>красный</source>
        <translation>rot</translation>
    </message>
    <message>
        <source>зелёный</source>
        <translation>grün</translation>
    </message>
    <message>
        <source>голубой</source>
        <translation>hellblau</translation>
    </message>
    <message>
        <source>клавиша %1, %2</source>
        <translation>Taste %1, %2</translation>
    </message>
    <message>
        <source>Игра началась</source>
        <translation>Spiel gestartet</translation>
    </message>
    <message>
        <source>Пожаров: %1</source>
        <translation>Brände: %1</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Пожар</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source> Время на 1 </source>
        <translation> Zeit für 1 </translation>
    </message>
    <message>
        <source> пожар  (мс) </source>
        <translation> Feuer  (ms) </translation>
    </message>
    <message>
        <source> Потушенные </source>
        <translation> Gelöschte </translation>
    </message>
    <message>
        <source>      пожары       </source>
        <translation>      Brände       </translation>
    </message>
    <message>
        <source>Вода</source>
        <translation>Wasser</translation>
    </message>
    <message>
        <source>Вы сгорели на работе</source>
        <translation>Ausgebrannt im Dienst</translation>
    </message>
    <message>
        <source>Пожарный аппарат</source>
        <translation>Löschgerät</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Время на 1 пожар (мс)</source>
        <translation>Zeit für 1 Feuer (ms)</translation>
    </message>
    <message>
        <source>позиция %1</source>
        <translation>Position %1</translation>
    </message>
    <message>
        <source>Игра началась</source>
        <translation>Spiel gestartet</translation>
    </message>
    <message>
        <source>Потушено: %1</source>
        <translation>Gelöscht: %1</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>О программе</source>
        <translation>Über das Programm</translation>
    </message>
    <message>
        <source>Портрет автора</source>
        <translation>Porträt des Autors</translation>
    </message>
    <message>
        <source>Автор</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Das Team</translation>
    </message>
    <message>
        <source>проекта Pyrlax</source>
        <translation>des Projekts Pyrlax</translation>
    </message>
    <message>
        <source>г. Н-ск      2026</source>
        <translation>Stadt N      2026</translation>
    </message>
    <message>
        <source>Сайт:pyrlax.example.org </source>
        <translation>Web: pyrlax.example.org</translation>
    </message>
    <message>
        <source>Почта:team@ pyrlax.example.org</source>
        <translation>E-Mail: team@pyrlax.example.org</translation>
    </message>
    <message>
        <source>Сайт: pyrlax.example.org, ссылка</source>
        <translation>Web: pyrlax.example.org, Link</translation>
    </message>
    <message>
        <source>Почта: team@pyrlax.example.org, ссылка</source>
        <translation>E-Mail: team@pyrlax.example.org, Link</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Справка</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Игра Pyrlax</source>
        <translation>Das Spiel Pyrlax</translation>
    </message>
    <message>
        <source>Двух- и трёхмерными играми сейчас никого
не удивишь, поэтому мы написали нульмерную
и одномерную игры — две в одной. Игра, естественно,
называется «Pyrlax» и посвящается доблестным
пожарным. Желаем им больше времени без работы!</source>
        <translation>Zwei- und dreidimensionale Spiele überraschen heute keinen mehr, also gibt es hier ein null- und ein eindimensionales Spiel – zwei in einem. Es heißt natürlich „Pyrlax“ und ist den tapferen Feuerwehrleuten gewidmet. Wir wünschen ihnen mehr einsatzfreie Zeit!</translation>
    </message>
    <message>
        <source>Об игре</source>
        <translation>Über das Spiel</translation>
    </message>
    <message>
        <source>Нульмерная игра 0.</source>
        <translation>Spiel 0 (0D).</translation>
    </message>
    <message>
        <source>Эта игра нульмерная, 
потому что в ней ничто 
не движется 
в пространстве. </source>
        <translation>Dieses Spiel ist nulldimensional, weil sich darin nichts im Raum bewegt.</translation>
    </message>
    <message>
        <source>Вы — диспетчер 
пожарной части. 
О начале пожара вам 
сообщает лампа 
на пульте. </source>
        <translation>Sie sind Disponent in der Leitstelle der Feuerwehr. Dass ein Brand ausgebrochen ist, meldet Ihnen eine Lampe am Pult.</translation>
    </message>
    <message>
        <source>Красная лампа: горят 
деревянные части 
здания, нужно дать 
воду — нажмите 
клавишу 1. </source>
        <translation>Rote Lampe: Holzteile eines Gebäudes brennen, es muss Wasser her – drücken Sie die Taste 1.</translation>
    </message>
    <message>
        <source>Зелёная лампа: горят 
химикаты, нужно дать 
нейтрализующий 
раствор — нажмите 
клавишу 2. </source>
        <translation>Grüne Lampe: Chemikalien brennen, es muss eine neutralisierende Lösung her – drücken Sie die Taste 2.</translation>
    </message>
    <message>
        <source>Голубая лампа: горит 
газ, нужно дать пену — 
нажмите клавишу 3. </source>
        <translation>Hellblaue Lampe: Gas brennt, es muss Schaum her – drücken Sie die Taste 3.</translation>
    </message>
    <message>
        <source>Если вы опоздаете или 
дадите не то, что 
нужно, то сгорите 
вместе со зданием. </source>
        <translation>Wenn Sie zu spät kommen oder das falsche Löschmittel nehmen, verbrennen Sie mitsamt dem Gebäude.</translation>
    </message>
    <message>
        <source>Сложность игры 
задаётся временем 
на тушение одного 
пожара: от 100 до 5000 
миллисекунд (то есть 
от 0,1 до 5 секунд). </source>
        <translation>Die Schwierigkeit stellen Sie über die Zeit zum Löschen eines Brandes ein: von 100 bis 5000 Millisekunden (also von 0,1 bis 5 Sekunden).</translation>
    </message>
    <message>
        <source>Внимание! Программа 
не предназначена 
для людей, которые 
плохо переносят 
мелькание картинок 
на экране (эпилепсия 
и т. п.).</source>
        <translation>Achtung! Das Programm ist nicht für Menschen gedacht, die flackernde Bilder auf dem Bildschirm schlecht vertragen (Epilepsie u. Ä.).</translation>
    </message>
    <message>
        <source>Нульмерная игра</source>
        <translation>Nulldimensionales Spiel</translation>
    </message>
    <message>
        <source>Одномерная игра 1.</source>
        <translation>Spiel 1 (1D).</translation>
    </message>
    <message>
        <source>Эта игра одномерная, 
потому что движение 
в ней происходит 
в одном измерении — 
по горизонтали. </source>
        <translation>Dieses Spiel ist eindimensional, weil sich darin alles in einer Dimension bewegt: waagerecht.</translation>
    </message>
    <message>
        <source>Вы управляете 
специальным 
пожарным аппаратом, 
который ездит по 
рельсам под потолком. </source>
        <translation>Sie steuern ein besonderes Löschgerät, das auf Schienen unter der Decke fährt.</translation>
    </message>
    <message>
        <source>Когда начнётся пожар, 
подведите аппарат 
клавишами-стрелками 
так, чтобы он встал 
над огнём, и аппарат 
зальёт огонь водой. </source>
        <translation>Bricht ein Feuer aus, fahren Sie das Gerät mit den Pfeiltasten genau darüber, und es löscht die Flammen mit Wasser.</translation>
    </message>
    <message>
        <source>Двигать аппарат 
(ползунок) мышью 
можно, но не 
рекомендуется: тогда 
сбивается счёт 
потушенных пожаров. </source>
        <translation>Sie können das Gerät (den Schieberegler) auch mit der Maus bewegen, aber besser nicht: Dann stimmt die Zahl der gelöschten Brände nicht mehr.</translation>
    </message>
    <message>
        <source>Если вы не успеете, 
то сгорите. </source>
        <translation>Wenn Sie es nicht rechtzeitig schaffen, verbrennen Sie.</translation>
    </message>
    <message>
        <source>Сложность задаётся 
так же, как 
в нульмерной игре: 
временем на тушение 
одного пожара от 100 
до 5000 миллисекунд 
(от 0,1 до 5 секунд). </source>
        <translation>Die Schwierigkeit stellen Sie wie im nulldimensionalen Spiel ein: über die Zeit zum Löschen eines Brandes, von 100 bis 5000 Millisekunden (0,1 bis 5 Sekunden).</translation>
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
        <translation>Noch eine Warnung: Sehr selten erscheint beim Drücken von „Start“ die Meldung „Cannot focus a disabled or invisible window“. Klicken Sie dann mit der Maus auf die Schienen und drücken Sie erneut „Start“. Hilft auch das nicht, verlassen Sie das Spielfenster und öffnen Sie es wieder.</translation>
    </message>
    <message>
        <source>Одномерная игра</source>
        <translation>Eindimensionales Spiel</translation>
    </message>
</context>
<context>
    <name>TForm6</name>
    <message>
        <source>Полезная информация</source>
        <translation>Wissenswertes</translation>
    </message>
    <message>
        <source>Здесь могла бы быть</source>
        <translation>Hier könnte Ihre</translation>
    </message>
    <message>
        <source>ваша реклама </source>
        <translation>Werbung stehen </translation>
    </message>
    <message>
        <source>Спонсоры могут со мной  связаться, написав по адресу</source>
        <translation>Sponsoren erreichen uns unter der Adresse</translation>
    </message>
    <message>
        <source>Почта: team@pyrlax.example.org, ссылка</source>
        <translation>E-Mail: team@pyrlax.example.org, Link</translation>
    </message>
</context>
</TS>
