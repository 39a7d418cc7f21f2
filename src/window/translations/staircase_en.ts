<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Позиция</source>
        <translation>&amp;Position</translation>
    </message>
    <message>
        <source>&amp;Начальная позиция</source>
        <translation>&amp;Start position</translation>
    </message>
    <message>
        <source>&amp;Дом</source>
        <translation>&amp;House</translation>
    </message>
    <message>
        <source>&amp;Очистить</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>Отр&amp;азить</source>
        <translation>&amp;Mirror</translation>
    </message>
    <message>
        <source>&amp;Копировать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Вставить</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Случайная задача...</source>
        <translation>&amp;Random puzzle...</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Ход</source>
        <translation>&amp;Move</translation>
    </message>
    <message>
        <source>&amp;Назад</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>&amp;Вперёд</source>
        <translation>&amp;Forward</translation>
    </message>
    <message>
        <source>&amp;Лучший ход</source>
        <translation>&amp;Best move</translation>
    </message>
    <message>
        <source>&amp;Показать решение</source>
        <translation>&amp;Show the solution</translation>
    </message>
    <message>
        <source>&amp;Сделать выбранный ход</source>
        <translation>&amp;Play the selected move</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Крупнее</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>&amp;Мельче</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>&amp;Обычный размер</source>
        <translation>&amp;Normal size</translation>
    </message>
    <message>
        <source>&amp;Масштаб</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;База</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Рассчитать базу</source>
        <translation>&amp;Build the table</translation>
    </message>
    <message>
        <source>&amp;Загрузить заново</source>
        <translation>&amp;Reload</translation>
    </message>
    <message>
        <source>&amp;Проверить базу</source>
        <translation>&amp;Check the table</translation>
    </message>
    <message>
        <source>&amp;Остановить проверку</source>
        <translation>&amp;Stop the check</translation>
    </message>
    <message>
        <source>&amp;Открыть папку базы</source>
        <translation>&amp;Open the table&apos;s folder</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Правила и клавиши</source>
        <translation>&amp;Rules and keys</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;Тренировка</source>
        <translation>&amp;Training</translation>
    </message>
    <message>
        <source>Тренировка со &amp;случайной позиции...</source>
        <translation>Training from a &amp;random position...</translation>
    </message>
    <message>
        <source>&amp;Подсказка</source>
        <translation>&amp;Hint</translation>
    </message>
    <message>
        <source>&amp;Закончить тренировку</source>
        <translation>&amp;End the training</translation>
    </message>
    <message>
        <source>Статистика &amp;тренировок</source>
        <translation>Training &amp;scores</translation>
    </message>
    <message>
        <source>&amp;Запись ходов</source>
        <translation>Move &amp;record</translation>
    </message>
    <message>
        <source>&amp;Копировать запись</source>
        <translation>Copy the recor&amp;d</translation>
    </message>
    <message>
        <source>&amp;Гистограмма расстояний...</source>
        <translation>Distance &amp;histogram...</translation>
    </message>
    <message>
        <source>&amp;Гистограмма расстояний (нужна база)</source>
        <translation>Distance &amp;histogram (needs the table)</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Открыть...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>&amp;Сохранить позицию...</source>
        <translation>&amp;Save the position...</translation>
    </message>
    <message>
        <source>Сохранить &amp;запись ходов...</source>
        <translation>Save the move &amp;record...</translation>
    </message>
    <message>
        <source>&amp;Недавние файлы</source>
        <translation>&amp;Recent files</translation>
    </message>
    <message>
        <source>&amp;Анимация ходов</source>
        <translation>&amp;Animate moves</translation>
    </message>
    <message>
        <source>О&amp;становить расчёт</source>
        <translation>&amp;Stop the build</translation>
    </message>
</context>
<context>
    <name>staircase</name>
    <message>
        <source>Расчитать базу данных?</source>
        <translation>Build the distance table?</translation>
    </message>
    <message>
        <source>Число фишек не равно 10</source>
        <translation>The number of pieces is not 10</translation>
    </message>
    <message>
        <source>База данных не загружена</source>
        <translation>No distance table loaded</translation>
    </message>
    <message>
        <source>Создание базы</source>
        <translation>Building the table</translation>
    </message>
    <message>
        <source>Файл базы данных повреждён.
</source>
        <translation>The table file is damaged.
</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Лесенка</source>
        <translation>Staircase</translation>
    </message>
    <message>
        <source>Неизвестная ошибка</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Случайная задача</source>
        <translation>Random puzzle</translation>
    </message>
    <message>
        <source>Расстояние до дома (от 1 до 16):</source>
        <translation>Distance to the house (1 to 16):</translation>
    </message>
    <message>
        <source>В буфере обмена нет позиции.
</source>
        <translation>The clipboard holds no position.
</translation>
    </message>
    <message>
        <source>Ход %1 записи (%2) невозможен в этой позиции; запись показана до него.</source>
        <translation>Move %1 of the record (%2) cannot be played in its position; the record is shown up to it.</translation>
    </message>
    <message>
        <source>проверка базы %1 %</source>
        <translation>checking the table %1 %</translation>
    </message>
    <message>
        <source>База данных неисправна.</source>
        <translation>The table is not sound.</translation>
    </message>
    <message>
        <source>Позиций с неверным расстоянием: %1.</source>
        <translation>Positions with a wrong distance: %1.</translation>
    </message>
    <message>
        <source>Проверка базы остановлена.</source>
        <translation>The check of the table was stopped.</translation>
    </message>
    <message>
        <source>Файла базы данных нет в папке %1.</source>
        <translation>There is no table file in the folder %1.</translation>
    </message>
    <message>
        <source>Не удалось открыть папку %1.</source>
        <translation>The folder %1 could not be opened.</translation>
    </message>
    <message>
        <source>Правила и клавиши</source>
        <translation>Rules and keys</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Лесенка (staircase) %1

Расстояние до дома для каждой из 254 186 856 позиций десяти фишек.</source>
        <translation>Staircase %1

The distance to the house for each of the 254,186,856 positions of ten pieces.</translation>
    </message>
    <message>
        <source>У дома расстояние не 0.</source>
        <translation>The house does not have distance 0.</translation>
    </message>
    <message>
        <source>Позиций с расстоянием 0: %1, а должна быть одна, дом.</source>
        <translation>Positions with distance 0: %1; only the house may have it.</translation>
    </message>
    <message>
        <source>Нет поля %1: поля — от c3 до h8.</source>
        <translation>There is no square %1: the squares are c3 to h8.</translation>
    </message>
    <message>
        <source>Поле %1 названо дважды.</source>
        <translation>The square %1 is named twice.</translation>
    </message>
    <message>
        <source>Полей больше десяти: %1 — лишнее.</source>
        <translation>More than ten squares: %1 is one too many.</translation>
    </message>
    <message>
        <source>Не названо ни одного поля.</source>
        <translation>No square is named.</translation>
    </message>
    <message>
        <source>Названо полей: %1, а в позиции их 10.</source>
        <translation>Squares named: %1; a position has 10.</translation>
    </message>
    <message>
        <source>Номер позиции пуст.</source>
        <translation>The position index is empty.</translation>
    </message>
    <message>
        <source>%1 — не номер позиции.</source>
        <translation>%1 is not a position index.</translation>
    </message>
    <message>
        <source>Номера позиций — от 0 до %2, а не %1.</source>
        <translation>Position indices run from 0 to %2, not %1.</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Базу данных нельзя записать в папку «%1»: папка только для чтения.</source>
        <translation>The table cannot be written into the folder “%1”: the folder is read-only.</translation>
    </message>
    <message>
        <source>Базу данных нельзя записать в папку «%1»: нет прав на создание файлов в ней.</source>
        <translation>The table cannot be written into the folder “%1”: there is no permission to create files there.</translation>
    </message>
    <message>
        <source>Недостаточно места для базы данных в папке «%1»: нужно %2 МБ, свободно %3 МБ.</source>
        <translation>Not enough room for the table in the folder “%1”: it needs %2 MB, with %3 MB free.</translation>
    </message>
    <message>
        <source>Базу данных нельзя записать в папку «%1»: в файловой системе не осталось свободных индексных дескрипторов (inode), новый файл создать нельзя.</source>
        <translation>The table cannot be written into the folder “%1”: its file system has no free inodes left, so no new file can be made there.</translation>
    </message>
    <message>
        <source>Базу данных нельзя записать в папку «%1»: размер файлов ограничен %2 МБ (ulimit -f), а база занимает %3 МБ.</source>
        <translation>The table cannot be written into the folder “%1”: files are limited to %2 MB (ulimit -f), and the table takes %3 MB.</translation>
    </message>
    <message>
        <source>В файле «%1» байт номер %2 равен %3, а расстояний больше %4 не бывает.</source>
        <translation>Byte %2 of the file “%1” is %3, and no distance is greater than %4.</translation>
    </message>
    <message>
        <source>В файле «%1» у дома (позиция %2) расстояние %3, а должно быть 0.</source>
        <translation>In the file “%1” the house (position %2) has distance %3; it must be 0.</translation>
    </message>
    <message>
        <source>В файле «%1» у позиции %2 расстояние 0, а 0 бывает только у дома.</source>
        <translation>In the file “%1” position %2 has distance 0; only the house has 0.</translation>
    </message>
    <message>
        <source>Файл «%1» стал короче, пока его читали.</source>
        <translation>The file “%1” became shorter while it was read.</translation>
    </message>
    <message>
        <source>Файл «%1» стал длиннее, пока его читали.</source>
        <translation>The file “%1” became longer while it was read.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл «%1».</source>
        <translation>The file “%1” could not be opened.</translation>
    </message>
    <message>
        <source>Не удалось узнать, что за файл «%1».</source>
        <translation>The file “%1” could not be examined.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1».</source>
        <translation>The file “%1” could not be read.</translation>
    </message>
    <message>
        <source>Не удалось закрыть файл «%1».</source>
        <translation>The file “%1” could not be closed.</translation>
    </message>
    <message>
        <source>Не удалось создать временный файл базы «%1».</source>
        <translation>The temporary table file “%1” could not be created.</translation>
    </message>
    <message>
        <source>Не удалось найти свободное имя для временного файла рядом с «%1».</source>
        <translation>No free name for a temporary file could be found beside “%1”.</translation>
    </message>
    <message>
        <source>Не удалось заблокировать файл «%1».</source>
        <translation>The file “%1” could not be locked.</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1».</source>
        <translation>The file “%1” could not be written.</translation>
    </message>
    <message>
        <source>Файл «%1» не записан до конца: размер файлов ограничен %2 МБ (ulimit -f).</source>
        <translation>The file “%1” could not be written in full: files are limited to %2 MB (ulimit -f).</translation>
    </message>
    <message>
        <source>Запись в файл «%1» оборвалась.</source>
        <translation>A write to the file “%1” stopped short.</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл «%1» на диске.</source>
        <translation>The file “%1” could not be flushed to the disk.</translation>
    </message>
    <message>
        <source>Не удалось переименовать «%1» в «%2».</source>
        <translation>“%1” could not be renamed to “%2”.</translation>
    </message>
    <message>
        <source>Не удалось открыть папку «%1».</source>
        <translation>The folder “%1” could not be opened.</translation>
    </message>
    <message>
        <source>Не удалось сохранить папку «%1» на диске.</source>
        <translation>The folder “%1” could not be flushed to the disk.</translation>
    </message>
    <message>
        <source>Не удалось создать файл блокировки расчёта «%1».</source>
        <translation>The build’s lock file “%1” could not be created.</translation>
    </message>
    <message>
        <source>Не удалось узнать, что за папка «%1».</source>
        <translation>The folder “%1” could not be examined.</translation>
    </message>
    <message>
        <source>Пока база рассчитывалась, появился файл «%1». Он оставлен как есть, новая база не записана.</source>
        <translation>A file appeared at “%1” while the table was built. It is kept as it is; the new table is not saved.</translation>
    </message>
    <message>
        <source>Причина: %1.</source>
        <translation>Reason: %1.</translation>
    </message>
    <message>
        <source>Файл базы данных «%1» нельзя прочитать: %2.</source>
        <translation>The table file “%1” cannot be read: %2.</translation>
    </message>
    <message>
        <source>Базу данных нельзя записать в «%1»: %2.</source>
        <translation>The table cannot be written at “%1”: %2.</translation>
    </message>
    <message>
        <source>там уже есть база</source>
        <translation>a table is already there</translation>
    </message>
    <message>
        <source>там уже есть база (ссылка на «%1»)</source>
        <translation>a table is already there (a link to “%1”)</translation>
    </message>
    <message>
        <source>это ссылка на несуществующий файл «%1»</source>
        <translation>it is a link to a missing file “%1”</translation>
    </message>
    <message>
        <source>это ссылка на «%1», а там %2</source>
        <translation>it is a link to “%1”, which is %2</translation>
    </message>
    <message>
        <source>это %1, а не обычный файл</source>
        <translation>it is %1, not a regular file</translation>
    </message>
    <message>
        <source>ничего нет</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>обычный файл</source>
        <translation>a regular file</translation>
    </message>
    <message>
        <source>папка</source>
        <translation>a directory</translation>
    </message>
    <message>
        <source>именованный канал (FIFO)</source>
        <translation>a named pipe (FIFO)</translation>
    </message>
    <message>
        <source>символьное устройство</source>
        <translation>a character device</translation>
    </message>
    <message>
        <source>блочное устройство</source>
        <translation>a block device</translation>
    </message>
    <message>
        <source>сокет</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>файл неизвестного вида</source>
        <translation>a file of an unknown kind</translation>
    </message>
    <message>
        <source>файл, который нельзя осмотреть</source>
        <translation>a file that cannot be examined</translation>
    </message>
    <message>
        <source>В папке «%1» уже идёт расчёт базы (он держит файл блокировки «%2»).</source>
        <translation>A build of the table is already running in the folder “%1” (it holds the lock file “%2”).</translation>
    </message>
    <message>
        <source>Система не дала запустить рабочий поток.</source>
        <translation>The system would not start a worker thread.</translation>
    </message>
    <message>
        <source>Не хватает памяти.</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>Ошибка системы.</source>
        <translation>A system error.</translation>
    </message>
    <message>
        <source>Байтов больше %2: %1.</source>
        <translation>Bytes above %2: %1.</translation>
    </message>
    <message>
        <source>Для тренировки нужна загруженная база данных.</source>
        <translation>The training needs a loaded distance table.</translation>
    </message>
    <message>
        <source>Тренировка начинается с позиции из десяти фишек, которые ещё не в доме.</source>
        <translation>The training starts from a position of ten pieces that are not yet in the house.</translation>
    </message>
    <message>
        <source>Показать лучшее решение с первой ошибки?</source>
        <translation>Show the best solution from the first mistake?</translation>
    </message>
    <message>
        <source>Тренировок ещё не было.</source>
        <translation>No training yet.</translation>
    </message>
    <message>
        <source>Лучших ходов: %1 из %2.</source>
        <translation>Best moves: %1 of %2.</translation>
    </message>
    <message>
        <source>Подсказок: %1.</source>
        <translation>Hints: %1.</translation>
    </message>
    <message>
        <source>Ходы с потерей: %1.</source>
        <translation>Moves that cost more: %1.</translation>
    </message>
    <message>
        <source>ход %1: %2</source>
        <translation>move %1: %2</translation>
    </message>
    <message>
        <source>лучший</source>
        <translation>best</translation>
    </message>
    <message>
        <source>Позиции по расстояниям</source>
        <translation>Positions by distance</translation>
    </message>
    <message>
        <source>Для графика нужна загруженная база данных.</source>
        <translation>The chart needs a loaded table.</translation>
    </message>
    <message>
        <source>Позиции считаются по базе…</source>
        <translation>Counting the positions in the table…</translation>
    </message>
    <message>
        <source>Всего позиций: %1.</source>
        <translation>Positions in all: %1.</translation>
    </message>
    <message>
        <source>Другим цветом — расстояние показанной позиции, %1.</source>
        <translation>In another colour: the shown position&apos;s distance, %1.</translation>
    </message>
    <message>
        <source>Расстояние до дома</source>
        <translation>Distance to the house</translation>
    </message>
    <message>
        <source>Позиций</source>
        <translation>Positions</translation>
    </message>
    <message>
        <source>Логарифмическая шкала</source>
        <translation>Logarithmic scale</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Расстояние</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Не удалось обратиться к «%1».</source>
        <translation>“%1” could not be reached.</translation>
    </message>
    <message>
        <source>Рабочая папка, в которой ищется база, недоступна.</source>
        <translation>The working folder, where the table is looked for, cannot be reached.</translation>
    </message>
    <message>
        <source>Запись ходов</source>
        <translation>Move record</translation>
    </message>
    <message>
        <source>Ход</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>До дома</source>
        <translation>To the house</translation>
    </message>
    <message>
        <source>Копировать запись</source>
        <translation>Copy the record</translation>
    </message>
    <message>
        <source>начало</source>
        <translation>start</translation>
    </message>
    <message>
        <source>Размер файла «%1» — %2, а должен быть %3.</source>
        <translation>The file “%1” has %2; it must have %3.</translation>
    </message>
    <message>
        <source>База данных исправна; проверено позиций: %1.</source>
        <translation>The table is sound; positions checked: %1.</translation>
    </message>
    <message>
        <source>Размер файла — %1, а должен быть %2.</source>
        <translation>The file has %1; it must have %2.</translation>
    </message>
    <message>
        <source>Дом достигнут за %1, меньше всего нужно %2.</source>
        <translation>The house reached in %1; the fewest needed: %2.</translation>
    </message>
    <message>
        <source>ход %1, %2, потеря %3</source>
        <translation>move %1, %2, cost %3</translation>
    </message>
    <message>
        <source>%1: %2, без потерь %3, лучшая серия %4</source>
        <translation>%1: %2, %3 without a loss, best streak %4</translation>
    </message>
    <message>
        <source>Тренировка: %1 до дома</source>
        <translation>Training: %1 to the house</translation>
    </message>
    <message>
        <source>Расстояние %1: %2</source>
        <translation>Distance %1: %2</translation>
    </message>
    <message>
        <source>ход</source>
        <comment>one</comment>
        <translation>move</translation>
    </message>
    <message>
        <source>хода</source>
        <comment>few</comment>
        <translation>moves</translation>
    </message>
    <message>
        <source>ходов</source>
        <comment>many</comment>
        <translation>moves</translation>
    </message>
    <message>
        <source>позиция</source>
        <comment>one</comment>
        <translation>position</translation>
    </message>
    <message>
        <source>позиции</source>
        <comment>few</comment>
        <translation>positions</translation>
    </message>
    <message>
        <source>позиций</source>
        <comment>many</comment>
        <translation>positions</translation>
    </message>
    <message>
        <source>байт</source>
        <comment>one</comment>
        <translation>byte</translation>
    </message>
    <message>
        <source>байта</source>
        <comment>few</comment>
        <translation>bytes</translation>
    </message>
    <message>
        <source>байт</source>
        <comment>many</comment>
        <translation>bytes</translation>
    </message>
    <message>
        <source>попытка</source>
        <comment>one</comment>
        <translation>try</translation>
    </message>
    <message>
        <source>попытки</source>
        <comment>few</comment>
        <translation>tries</translation>
    </message>
    <message>
        <source>попыток</source>
        <comment>many</comment>
        <translation>tries</translation>
    </message>
    <message>
        <source>Введите расстояние от 1 до 16.</source>
        <translation>Type a distance from 1 to 16.</translation>
    </message>
    <message>
        <source>Расстояния %1 не бывает: оно от 1 до 16.</source>
        <translation>There is no distance %1: it goes from 1 to 16.</translation>
    </message>
    <message>
        <source>Сначала выберите фишку.</source>
        <translation>Press a piece first.</translation>
    </message>
    <message>
        <source>%1 не может пойти на %2.</source>
        <translation>%1 cannot go to %2.</translation>
    </message>
    <message>
        <source>У фишки %1 нет ходов.</source>
        <translation>The piece on %1 has no moves.</translation>
    </message>
    <message>
        <source>Тренировка с начальной позиции.</source>
        <translation>Training from the start position.</translation>
    </message>
    <message>
        <source>Щёлкните 10 полей или %1 — начало</source>
        <translation>Click 10 squares, or %1 for the start</translation>
    </message>
    <message>
        <source>Расчёт базы остановлен; файл базы не записан.</source>
        <translation>The build was stopped; no table file was written.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл %1: %2.</source>
        <translation>Could not read the file %1: %2.</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2.</source>
        <translation>Could not write the file %1: %2.</translation>
    </message>
    <message>
        <source>Файл %1 слишком велик: это не позиция и не запись ходов.</source>
        <translation>The file %1 is too large: it is no position and no record of moves.</translation>
    </message>
    <message>
        <source>Файл %1 не текстовый: это не позиция и не запись ходов.</source>
        <translation>The file %1 is not text: it is no position and no record of moves.</translation>
    </message>
    <message>
        <source>Файл %1, строка %2: это не позиция. %3</source>
        <translation>The file %1, line %2: this is no position. %3</translation>
    </message>
    <message>
        <source>Файл %1, строка %2: «%3» — не ход позиции, в которой он сделан.</source>
        <translation>The file %1, line %2: “%3” is no move of the position it is made in.</translation>
    </message>
    <message>
        <source>Файл %1, строка %2: ходы записываются только для позиции из 10 фишек.</source>
        <translation>The file %1, line %2: moves are written only for a position of 10 pieces.</translation>
    </message>
    <message>
        <source>Файл базы: %1 МБ.</source>
        <translation>Table file: %1 MB.</translation>
    </message>
    <message>
        <source>Время: около %1 с (столько занял прошлый расчёт на этом компьютере).</source>
        <translation>Time: about %1 s (the last build on this computer took that long).</translation>
    </message>
    <message>
        <source>Время: около %1 с на этом компьютере (ядер процессора: %2).</source>
        <translation>Time: about %1 s on this computer (processor cores: %2).</translation>
    </message>
    <message>
        <source>Память: около %1 МБ, пока идёт расчёт.</source>
        <translation>Memory: about %1 MB while the build runs.</translation>
    </message>
    <message>
        <source>Остановить расчёт: Esc или База → Остановить расчёт.</source>
        <translation>To stop the build: Esc or Table → Stop the build.</translation>
    </message>
    <message>
        <source>Текст (*.txt);;Все файлы (*)</source>
        <translation>Text (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Открыть позицию или запись</source>
        <translation>Open a position or a record</translation>
    </message>
    <message>
        <source>Сохранить позицию</source>
        <translation>Save the position</translation>
    </message>
    <message>
        <source>Сохранить запись ходов</source>
        <translation>Save the record of moves</translation>
    </message>
    <message>
        <source>(пусто)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Очистить список</source>
        <translation>Clear the list</translation>
    </message>
    <message>
        <source>Десять фишек нужно привести в дом, обведённый красным (e8 f8 g8 h8 f7 g7 h7 g6 h6 h5). Ход: фишка шагает на соседнее пустое поле в любом из восьми направлений или прыгает через соседнюю фишку на пустое поле за ней; прыжки можно продолжать, и каждый прыжок цепочки уже ход.

Щелчок по полю ставит или снимает фишку. В заголовке — расстояние до дома, в таблице — все ходы с числом ходов до дома после них (зелёный — лучший, жёлтый — на один больше, оранжевый — на два), на фишках — лучший итог их ходов.

Ctrl+N — начальная позиция, Ctrl+C / Ctrl+V — копировать / вставить позицию, Ctrl+R — случайная задача, Ctrl+Q — выход.
Выбор строки таблицы показывает ход на доске; двойной щелчок или Enter делает его, пробел — лучший ход, F5 — показать решение (любая клавиша или щелчок остановит).
Ctrl+Z — назад, Ctrl+Y или Ctrl+Shift+Z — вперёд.
Ctrl+= и Ctrl+- — крупнее и мельче, Ctrl+0 — обычный размер.
Ctrl+T — тренировка: расстояния скрыты, каждый ход сразу оценивается по базе; ход делается щелчком по фишке (поля, куда она может пойти, отмечены), затем по полю; оценка хода и то, почему щелчок ничего не сделал, — в строке под доской. Без задачи на доске тренировка начинается с начальной позиции. Ctrl+H — подсказка, Esc — закончить тренировку.
Ход → Запись ходов — сыгранные ходы с оценками, База → Гистограмма расстояний — сколько позиций на каждом расстоянии (щелчок по столбцу — случайная задача на этом расстоянии).
Ctrl+O — открыть позицию или запись ходов из файла (или перетащите файл на окно), Ctrl+S и Ctrl+Shift+S — сохранить позицию и запись. В тренировке фишку можно перетащить на её поле. Вид → Анимация ходов включает и выключает движение фишек. Esc останавливает расчёт базы.</source>
        <translation>Bring the ten pieces into the house outlined in red (e8 f8 g8 h8 f7 g7 h7 g6 h6 h5). A move: a piece steps onto an adjacent empty square in any of the eight directions, or jumps over an adjacent piece onto the empty square beyond it; jumps may go on, and every jump of a chain is already a move.

A click on a square puts a piece there or takes it away. The caption shows the distance to the house, the list every move with the number of moves to the house after it (green: the best, yellow: one more, orange: two more), each piece the best total of its moves.

Ctrl+N: the start position, Ctrl+C / Ctrl+V: copy / paste the position, Ctrl+R: a random puzzle, Ctrl+Q: quit.
Selecting a row of the list marks its move on the board; a double click or Enter plays it, Space plays a best move, F5 shows the solution (any key or click stops it).
Ctrl+Z: back, Ctrl+Y or Ctrl+Shift+Z: forward.
Ctrl+= and Ctrl+-: larger and smaller, Ctrl+0: normal size.
Ctrl+T: training: the distances are hidden, and every move is graded against the table at once; a move is made by clicking a piece (the squares it can reach are marked), then a square; the move's grade, and why a click did nothing, are in the line below the board. Without a puzzle on the board, training starts from the start position. Ctrl+H: a hint, Esc: end the training.
Move → Move record: the moves played with their grades; Table → Distance histogram: how many positions stand at each distance (a click on a bar: a random puzzle at that distance).
Ctrl+O: open a position or a record of moves from a file (or drop the file on the window), Ctrl+S and Ctrl+Shift+S: save the position and the record. In training a piece can be dragged to its square. View → Animate moves turns the sliding of the pieces on and off. Esc stops a running build.</translation>
    </message>
</context>
</TS>
