<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk" sourcelanguage="ru">
<context>
    <name>Page</name>
    <message>
        <source>Для игры нужен JavaScript.</source>
        <comment>noscript</comment>
        <translation>Для гри потрібен JavaScript.</translation>
    </message>
    <message>
        <source>Загрузка…</source>
        <comment>loading</comment>
        <translation>Завантаження…</translation>
    </message>
    <message>
        <source>Загрузка: %1 из %2 МБ</source>
        <comment>fetched</comment>
        <extracomment>%1 of %2 megabytes of the program fetched so far.</extracomment>
        <translation>Завантаження: %1 з %2 МБ</translation>
    </message>
    <message>
        <source>Запуск…</source>
        <comment>starting</comment>
        <translation>Запуск…</translation>
    </message>
    <message>
        <source>Pyrlax завершена.</source>
        <comment>ended</comment>
        <translation>Pyrlax завершено.</translation>
    </message>
    <message>
        <source>Pyrlax завершена с кодом %1.</source>
        <comment>endedWith</comment>
        <translation>Pyrlax завершено з кодом %1.</translation>
    </message>
    <message>
        <source>Ошибка: %1</source>
        <comment>failed</comment>
        <translation>Помилка: %1</translation>
    </message>
    <message>
        <source>Игра открывается только с веб-сервера: запустите в её папке python3 -m http.server и откройте http://localhost:8000/.</source>
        <comment>file</comment>
        <translation>Гра відкривається лише з вебсервера: запустіть у її теці python3 -m http.server і відкрийте http://localhost:8000/.</translation>
    </message>
    <message>
        <source>Этот браузер не умеет WebAssembly: откройте игру в свежем Chromium, Firefox или Safari.</source>
        <comment>noWasm</comment>
        <translation>Цей браузер не підтримує WebAssembly: відкрийте гру в новому Chromium, Firefox або Safari.</translation>
    </message>
    <message>
        <source>В этом браузере нет WebGL: включите его в настройках или откройте игру в другом браузере.</source>
        <comment>noWebGL</comment>
        <translation>У цьому браузері немає WebGL: увімкніть його в налаштуваннях або відкрийте гру в іншому браузері.</translation>
    </message>
    <message>
        <source>Сервер не отдал файлы игры: выложите на него всю её папку.</source>
        <comment>missing</comment>
        <translation>Сервер не віддав файли гри: викладіть на нього всю її теку.</translation>
    </message>
    <message>
        <source>Файл игры pyrlax.wasm повреждён: выложите папку игры заново.</source>
        <comment>corrupt</comment>
        <translation>Файл гри pyrlax.wasm пошкоджено: викладіть теку гри ще раз.</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <comment>keys</comment>
        <extracomment>The touch screen&apos;s row of key buttons, and two of them: the arrow keys.</extracomment>
        <translation>Клавіші</translation>
    </message>
    <message>
        <source>Влево</source>
        <comment>left</comment>
        <translation>Ліворуч</translation>
    </message>
    <message>
        <source>Вправо</source>
        <comment>right</comment>
        <translation>Праворуч</translation>
    </message>
    <message>
        <source>Лицензии</source>
        <comment>licences</comment>
        <extracomment>The link to the licences of what the page carries.</extracomment>
        <translation>Ліцензії</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Пожарная машина</source>
        <translation>Пожежна машина</translation>
    </message>
    <message>
        <source>Нульмерная игра</source>
        <translation>Нульвимірна гра</translation>
    </message>
    <message>
        <source>Одномерная игра</source>
        <translation>Одновимірна гра</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Вихід</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>Про програму</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Довідка</translation>
    </message>
    <message>
        <source>Полезная информация</source>
        <translation>Корисна інформація</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Клавиши</source>
        <translation>Клавіші</translation>
    </message>
    <message>
        <source>Время на</source>
        <translation>Час на</translation>
    </message>
    <message>
        <source>один пожар</source>
        <translation>одну пожежу</translation>
    </message>
    <message>
        <source>(мс)</source>
        <translation>(мс)</translation>
    </message>
    <message>
        <source>Потушенные</source>
        <translation>Усього пожеж</translation>
    </message>
    <message>
        <source>Лампа</source>
        <translation>Лампа</translation>
    </message>
    <message>
        <source>не горит</source>
        <translation>не горить</translation>
    </message>
    <message>
        <source>Вы сгорели</source>
        <translation>Ви згоріли</translation>
    </message>
    <message>
        <source>на работе</source>
        <translation>на роботі</translation>
    </message>
    <message>
        <source>пожары</source>
        <translation>за гру</translation>
    </message>
    <message>
        <source>Время на один пожар (мс)</source>
        <translation>Час на одну пожежу (мс)</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Вихід</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>красный</source>
        <translation>червоний</translation>
    </message>
    <message>
        <source>зелёный</source>
        <translation>зелений</translation>
    </message>
    <message>
        <source>голубой</source>
        <translation>блакитний</translation>
    </message>
    <message>
        <source>клавиша %1, %2</source>
        <translation>клавіша %1, %2</translation>
    </message>
    <message>
        <source>Игра началась</source>
        <translation>Гру розпочато</translation>
    </message>
    <message>
        <source>Пожаров: %1</source>
        <translation>Пожеж: %1</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Пожар</source>
        <translation>Пожежа</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>немає</translation>
    </message>
    <message>
        <source> Время на 1 </source>
        <translation> Час на 1 </translation>
    </message>
    <message>
        <source> пожар  (мс) </source>
        <translation> пожежу  (мс) </translation>
    </message>
    <message>
        <source> Потушенные </source>
        <translation> Погашені </translation>
    </message>
    <message>
        <source>      пожары       </source>
        <translation>      пожежі       </translation>
    </message>
    <message>
        <source>Вода</source>
        <translation>Вода</translation>
    </message>
    <message>
        <source>Вы сгорели на работе</source>
        <translation>Ви згоріли на роботі</translation>
    </message>
    <message>
        <source>Пожарный аппарат</source>
        <translation>Пожежний апарат</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Вихід</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Время на 1 пожар (мс)</source>
        <translation>Час на 1 пожежу (мс)</translation>
    </message>
    <message>
        <source>позиция %1</source>
        <translation>позиція %1</translation>
    </message>
    <message>
        <source>Игра началась</source>
        <translation>Гру розпочато</translation>
    </message>
    <message>
        <source>Потушено: %1</source>
        <translation>Погашено: %1</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>О программе</source>
        <translation>Про програму</translation>
    </message>
    <message>
        <source>Портрет автора</source>
        <translation>Портрет автора</translation>
    </message>
    <message>
        <source>Автор</source>
        <translation>Автор</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Команда</translation>
    </message>
    <message>
        <source>проекта Pyrlax</source>
        <translation>проєкту Pyrlax</translation>
    </message>
    <message>
        <source>г. Н-ск      2026</source>
        <translation>м. Н-ськ      2026</translation>
    </message>
    <message>
        <source>Сайт:pyrlax.example.org </source>
        <translation>Сайт: pyrlax.example.org</translation>
    </message>
    <message>
        <source>Почта:team@ pyrlax.example.org</source>
        <translation>Пошта: team@pyrlax.example.org</translation>
    </message>
    <message>
        <source>Сайт: pyrlax.example.org, ссылка</source>
        <translation>Сайт: pyrlax.example.org, посилання</translation>
    </message>
    <message>
        <source>Почта: team@pyrlax.example.org, ссылка</source>
        <translation>Пошта: team@pyrlax.example.org, посилання</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Справка</source>
        <translation>Довідка</translation>
    </message>
    <message>
        <source>Игра Pyrlax</source>
        <translation>Гра Pyrlax</translation>
    </message>
    <message>
        <source>Двух- и трёхмерными играми сейчас никого
не удивишь, поэтому мы написали нульмерную
и одномерную игры — две в одной. Игра, естественно,
называется «Pyrlax» и посвящается доблестным
пожарным. Желаем им больше времени без работы!</source>
        <translation>Дво- і тривимірними іграми нині нікого не здивуєш, тож ми написали нульвимірну та одновимірну ігри — дві в одній. Гра, звісно, називається «Pyrlax» і присвячується доблесним пожежникам. Бажаємо їм більше часу без роботи!</translation>
    </message>
    <message>
        <source>Об игре</source>
        <translation>Про гру</translation>
    </message>
    <message>
        <source>Нульмерная игра 0.</source>
        <translation>Нульвимірна гра 0.</translation>
    </message>
    <message>
        <source>Эта игра нульмерная, 
потому что в ней ничто 
не движется 
в пространстве. </source>
        <translation>Ця гра нульвимірна, бо в ній ніщо не рухається в просторі.</translation>
    </message>
    <message>
        <source>Вы — диспетчер 
пожарной части. 
О начале пожара вам 
сообщает лампа 
на пульте. </source>
        <translation>Ви — диспетчер пожежної частини. Про початок пожежі вам повідомляє лампа на пульті.</translation>
    </message>
    <message>
        <source>Красная лампа: горят 
деревянные части 
здания, нужно дать 
воду — нажмите 
клавишу 1. </source>
        <translation>Червона лампа: горять дерев’яні частини будівлі, треба подати воду — натисніть клавішу 1.</translation>
    </message>
    <message>
        <source>Зелёная лампа: горят 
химикаты, нужно дать 
нейтрализующий 
раствор — нажмите 
клавишу 2. </source>
        <translation>Зелена лампа: горять хімікати, треба подати нейтралізувальний розчин — натисніть клавішу 2.</translation>
    </message>
    <message>
        <source>Голубая лампа: горит 
газ, нужно дать пену — 
нажмите клавишу 3. </source>
        <translation>Блакитна лампа: горить газ, треба подати піну — натисніть клавішу 3.</translation>
    </message>
    <message>
        <source>Если вы опоздаете или 
дадите не то, что 
нужно, то сгорите 
вместе со зданием. </source>
        <translation>Якщо ви запізнитеся або подасте не те, що треба, то згорите разом із будівлею.</translation>
    </message>
    <message>
        <source>Сложность игры 
задаётся временем 
на тушение одного 
пожара: от 100 до 5000 
миллисекунд (то есть 
от 0,1 до 5 секунд). </source>
        <translation>Складність гри задається часом на гасіння однієї пожежі: від 100 до 5000 мілісекунд (тобто від 0,1 до 5 секунд).</translation>
    </message>
    <message>
        <source>Внимание! Программа 
не предназначена 
для людей, которые 
плохо переносят 
мелькание картинок 
на экране (эпилепсия 
и т. п.).</source>
        <translation>Увага! Програма не призначена для людей, які погано переносять мерехтіння зображень на екрані (епілепсія тощо).</translation>
    </message>
    <message>
        <source>Нульмерная игра</source>
        <translation>Нульвимірна гра</translation>
    </message>
    <message>
        <source>Одномерная игра 1.</source>
        <translation>Одновимірна гра 1.</translation>
    </message>
    <message>
        <source>Эта игра одномерная, 
потому что движение 
в ней происходит 
в одном измерении — 
по горизонтали. </source>
        <translation>Ця гра одновимірна, бо рух у ній відбувається в одному вимірі — по горизонталі.</translation>
    </message>
    <message>
        <source>Вы управляете 
специальным 
пожарным аппаратом, 
который ездит по 
рельсам под потолком. </source>
        <translation>Ви керуєте спеціальним пожежним апаратом, що їздить рейками під стелею.</translation>
    </message>
    <message>
        <source>Когда начнётся пожар, 
подведите аппарат 
клавишами-стрелками 
так, чтобы он встал 
над огнём, и аппарат 
зальёт огонь водой. </source>
        <translation>Коли почнеться пожежа, підведіть апарат клавішами зі стрілками так, щоб він став над вогнем, і апарат заллє вогонь водою.</translation>
    </message>
    <message>
        <source>Двигать аппарат 
(ползунок) мышью 
можно, но не 
рекомендуется: тогда 
сбивается счёт 
потушенных пожаров. </source>
        <translation>Рухати апарат (повзунок) мишею можна, але не радимо: тоді збивається лік погашених пожеж.</translation>
    </message>
    <message>
        <source>Если вы не успеете, 
то сгорите. </source>
        <translation>Якщо не встигнете, то згорите.</translation>
    </message>
    <message>
        <source>Сложность задаётся 
так же, как 
в нульмерной игре: 
временем на тушение 
одного пожара от 100 
до 5000 миллисекунд 
(от 0,1 до 5 секунд). </source>
        <translation>Складність задається так само, як у нульвимірній грі: часом на гасіння однієї пожежі від 100 до 5000 мілісекунд (від 0,1 до 5 секунд).</translation>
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
        <translation>Ще одне попередження: дуже рідко після натискання «Старт» з’являється повідомлення «Cannot focus a disabled or invisible window». Тоді клацніть мишею по рейках і знову натисніть «Старт». Якщо й це не допоможе, вийдіть із вікна гри та зайдіть у нього знову.</translation>
    </message>
    <message>
        <source>Одномерная игра</source>
        <translation>Одновимірна гра</translation>
    </message>
</context>
<context>
    <name>TForm6</name>
    <message>
        <source>Полезная информация</source>
        <translation>Корисна інформація</translation>
    </message>
    <message>
        <source>Здесь могла бы быть</source>
        <translation>Тут могла б бути</translation>
    </message>
    <message>
        <source>ваша реклама </source>
        <translation>ваша реклама </translation>
    </message>
    <message>
        <source>Спонсоры могут со мной  связаться, написав по адресу</source>
        <translation>Спонсори можуть написати нам на адресу</translation>
    </message>
    <message>
        <source>Почта: team@pyrlax.example.org, ссылка</source>
        <translation>Пошта: team@pyrlax.example.org, посилання</translation>
    </message>
</context>
</TS>
