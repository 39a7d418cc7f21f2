/*
 * Turns a caught exception into a message: CoreErrorText finds its type by a chain of casts,
 * chooses a sentence and fills in the data the exception carries. The sentences are kept as
 * Russian source texts and pass through WindowText at each use, so the language is the one in
 * force when the error is worded. Where the system gave an error number, WithReason adds its
 * explanation as a second line. Names taken by something other than a table are described by a
 * clause that is set into a larger sentence.
 */
#include "window/core_error_text.h"

#include <locale.h>
#include <string.h>

#include <new>
#include <string>
#include <system_error>

#include "model/position_index.h"
#include "parallel/worker_team.h"
#include "table/build_lock.h"
#include "table/file_error.h"
#include "table/table_file.h"
#include "table/table_name.h"
#include "window/counted_words.h"
#include "window/interface_language.h"
#include "window/window_texts.h"

namespace staircase {

namespace {

// The sizes counted in bytes ("254 186 856 байт", "2 байта").
constexpr const char* WrongSizeText =
    QT_TRANSLATE_NOOP("staircase", "Размер файла «%1» — %2, а должен быть %3.");
constexpr const char* AboveLimitText =
    QT_TRANSLATE_NOOP("staircase", "В файле «%1» байт номер %2 равен %3, а расстояний больше %4 не бывает.");
// The offset that the sentence above shows as a byte number is shown here and in the next one as a
// position: the file holds one byte a position, so the two numbers are the same.
constexpr const char* HouseNotZeroText =
    QT_TRANSLATE_NOOP("staircase", "В файле «%1» у дома (позиция %2) расстояние %3, а должно быть 0.");
constexpr const char* ZeroElsewhereText =
    QT_TRANSLATE_NOOP("staircase", "В файле «%1» у позиции %2 расстояние 0, а 0 бывает только у дома.");
constexpr const char* ShrankText = QT_TRANSLATE_NOOP("staircase", "Файл «%1» стал короче, пока его читали.");
constexpr const char* GrewText = QT_TRANSLATE_NOOP("staircase", "Файл «%1» стал длиннее, пока его читали.");

// FileErrorText fills these sentences. Each takes the path as %1; only the write limit and the
// renaming have a %2, and each of those has a branch of its own there. A new sentence with a
// second figure needs one too, or its %2 would be shown as it stands.
constexpr const char* OpenText = QT_TRANSLATE_NOOP("staircase", "Не удалось открыть файл «%1».");
constexpr const char* ExamineText = QT_TRANSLATE_NOOP("staircase", "Не удалось узнать, что за файл «%1».");
constexpr const char* ReadText = QT_TRANSLATE_NOOP("staircase", "Не удалось прочитать файл «%1».");
constexpr const char* CloseText = QT_TRANSLATE_NOOP("staircase", "Не удалось закрыть файл «%1».");
constexpr const char* CreateTemporaryText =
    QT_TRANSLATE_NOOP("staircase", "Не удалось создать временный файл базы «%1».");
constexpr const char* FindTemporaryNameText =
    QT_TRANSLATE_NOOP("staircase", "Не удалось найти свободное имя для временного файла рядом с «%1».");
constexpr const char* LockText = QT_TRANSLATE_NOOP("staircase", "Не удалось заблокировать файл «%1».");
constexpr const char* WriteText = QT_TRANSLATE_NOOP("staircase", "Не удалось записать файл «%1».");
constexpr const char* WriteBeyondLimitText = QT_TRANSLATE_NOOP(
    "staircase", "Файл «%1» не записан до конца: размер файлов ограничен %2 МБ (ulimit -f).");
constexpr const char* ShortWriteText = QT_TRANSLATE_NOOP("staircase", "Запись в файл «%1» оборвалась.");
constexpr const char* FlushText = QT_TRANSLATE_NOOP("staircase", "Не удалось сохранить файл «%1» на диске.");
constexpr const char* RenameText = QT_TRANSLATE_NOOP("staircase", "Не удалось переименовать «%1» в «%2».");
constexpr const char* OpenFolderText = QT_TRANSLATE_NOOP("staircase", "Не удалось открыть папку «%1».");
constexpr const char* FlushFolderText = QT_TRANSLATE_NOOP("staircase", "Не удалось сохранить папку «%1» на диске.");
constexpr const char* CreateLockFileText =
    QT_TRANSLATE_NOOP("staircase", "Не удалось создать файл блокировки расчёта «%1».");
constexpr const char* ExamineFolderText = QT_TRANSLATE_NOOP("staircase", "Не удалось узнать, что за папка «%1».");
constexpr const char* KeepAppearedFileText = QT_TRANSLATE_NOOP(
    "staircase", "Пока база рассчитывалась, появился файл «%1». Он оставлен как есть, новая база не записана.");
// The system's reason, on a line of its own after the sentence.
constexpr const char* SystemReasonText = QT_TRANSLATE_NOOP("staircase", "Причина: %1.");

constexpr const char* CannotReadTableText = QT_TRANSLATE_NOOP("staircase", "Файл базы данных «%1» нельзя прочитать: %2.");
constexpr const char* CannotBuildAtText = QT_TRANSLATE_NOOP("staircase", "Базу данных нельзя записать в «%1»: %2.");
// This and the four clauses below start in lower case and have no full stop, because they become
// the %2 of one of the two sentences above, which end with their own.
constexpr const char* TableThereText = QT_TRANSLATE_NOOP("staircase", "там уже есть база");
constexpr const char* TableThereByLinkText = QT_TRANSLATE_NOOP("staircase", "там уже есть база (ссылка на «%1»)");
constexpr const char* LinkToMissingText = QT_TRANSLATE_NOOP("staircase", "это ссылка на несуществующий файл «%1»");
constexpr const char* LinkToText = QT_TRANSLATE_NOOP("staircase", "это ссылка на «%1», а там %2");
constexpr const char* ItIsText = QT_TRANSLATE_NOOP("staircase", "это %1, а не обычный файл");

// Words for FileTypeWord, in the nominative, since they are set unchanged into "это %1" or "а там
// %2".
constexpr const char* MissingFileWord = QT_TRANSLATE_NOOP("staircase", "ничего нет");
constexpr const char* RegularFileWord = QT_TRANSLATE_NOOP("staircase", "обычный файл");
constexpr const char* DirectoryWord = QT_TRANSLATE_NOOP("staircase", "папка");
constexpr const char* FifoWord = QT_TRANSLATE_NOOP("staircase", "именованный канал (FIFO)");
constexpr const char* CharacterDeviceWord = QT_TRANSLATE_NOOP("staircase", "символьное устройство");
constexpr const char* BlockDeviceWord = QT_TRANSLATE_NOOP("staircase", "блочное устройство");
constexpr const char* SocketWord = QT_TRANSLATE_NOOP("staircase", "сокет");
constexpr const char* UnknownTypeWord = QT_TRANSLATE_NOOP("staircase", "файл неизвестного вида");
constexpr const char* UnexaminableWord = QT_TRANSLATE_NOOP("staircase", "файл, который нельзя осмотреть");

constexpr const char* BuildRunningText = QT_TRANSLATE_NOOP(
    "staircase", "В папке «%1» уже идёт расчёт базы (он держит файл блокировки «%2»).");
constexpr const char* WorkerNotStartedText =
    QT_TRANSLATE_NOOP("staircase", "Система не дала запустить рабочий поток.");
constexpr const char* NoMemoryText = QT_TRANSLATE_NOOP("staircase", "Не хватает памяти.");
// For a system error that names no file; the reason on the next line is then all the detail there
// is.
constexpr const char* SystemErrorOnlyText = QT_TRANSLATE_NOOP("staircase", "Ошибка системы.");
constexpr const char* PathErrorText = QT_TRANSLATE_NOOP("staircase", "Не удалось обратиться к «%1».");
// Has no place for a path: WorkingFolderErrorText is given the error number alone.
constexpr const char* NoWorkingFolderText =
    QT_TRANSLATE_NOOP("staircase", "Рабочая папка, в которой ищется база, недоступна.");

// Gives the untranslated source text, which the caller must still pass through WindowText. The
// switch has no default, so that a compiler that checks enum switches can point out an operation
// without a sentence.
const char* FileOperationText(FileOperation operation) {
    switch (operation) {
        case FileOperation::Open: return OpenText;
        case FileOperation::Examine: return ExamineText;
        case FileOperation::Read: return ReadText;
        case FileOperation::Close: return CloseText;
        case FileOperation::CreateTemporary: return CreateTemporaryText;
        case FileOperation::FindTemporaryName: return FindTemporaryNameText;
        case FileOperation::Lock: return LockText;
        case FileOperation::Write: return WriteText;
        case FileOperation::WriteBeyondLimit: return WriteBeyondLimitText;
        case FileOperation::ShortWrite: return ShortWriteText;
        case FileOperation::Flush: return FlushText;
        case FileOperation::Rename: return RenameText;
        case FileOperation::OpenFolder: return OpenFolderText;
        case FileOperation::FlushFolder: return FlushFolderText;
        case FileOperation::CreateLockFile: return CreateLockFileText;
        case FileOperation::ExamineFolder: return ExamineFolderText;
        case FileOperation::KeepAppearedFile: return KeepAppearedFileText;
    }
    // Reached by a value that no case names; it keeps the function from ending without a result.
    return ReadText;
}

// Also gives source text for WindowText, and leaves out the default for the same reason as
// FileOperationText.
const char* FileTypeWord(FileType type) {
    switch (type) {
        case FileType::Missing: return MissingFileWord;
        case FileType::RegularFile: return RegularFileWord;
        case FileType::Directory: return DirectoryWord;
        case FileType::Fifo: return FifoWord;
        case FileType::CharacterDevice: return CharacterDeviceWord;
        case FileType::BlockDevice: return BlockDeviceWord;
        case FileType::Socket: return SocketWord;
        case FileType::Unknown: return UnknownTypeWord;
        case FileType::Unexaminable: return UnexaminableWord;
    }
    return UnknownTypeWord;
}

// What stands at a name that is no table: "это папка, а не обычный файл",
// "это ссылка на несуществующий файл «T»", ...
QString WhatIsThereText(const TableName& name) {
    // For a link, Type tells what the link leads to, not that it is a link; that is in IsLink.
    // This is why a link whose Type is Missing is one that leads nowhere.
    const QString type = WindowText(FileTypeWord(name.Type));
    if (!name.IsLink) return WindowText(ItIsText).arg(type);
    const QString target = QString::fromStdString(name.LinkText);
    if (name.Type == FileType::Missing) return WindowText(LinkToMissingText).arg(target);
    // A link to a folder D gives "это ссылка на «D», а там папка".
    return WindowText(LinkToText).arg(target, type);
}

// A sentence, then the system's reason on a line of its own.
QString WithReason(const QString& sentence, int errorNumber) {
    // The reason is put into its own line before the two are joined. Calling arg() on the joined
    // text instead could replace a %1 that belongs to a path inside the sentence.
    return sentence + QLatin1Char('\n') + WindowText(SystemReasonText).arg(SystemErrorText(errorNumber));
}

QString FileErrorText(const DataFileError& error) {
    // Every figure in one arg(), so that a % in a path is never taken for the
    // place of the next one.
    const QString sentence = WindowText(FileOperationText(error.Operation));
    const QString file = PathText(error.Path);
    // Returns without a system reason, because the sentence already names the limit that stopped
    // the write.
    if (error.Operation == FileOperation::WriteBeyondLimit)
        return sentence.arg(file, QString::number(error.LimitMegabytes));
    // With two calls in a row, a source named "a%2" would go wrong: the first call gives «a%2» в
    // «%2», and the second would put the target into both places.
    const QString text = error.Operation == FileOperation::Rename ? sentence.arg(file, PathText(error.Target))
                                                                  : sentence.arg(file);
    // The sentence says it all: the file is there.
    if (error.Operation == FileOperation::KeepAppearedFile) return text;
    return WithReason(text, error.code().value());
}

// Three cases: something that is no table stands at the name, a table is reached through a link,
// or a table is there itself. The link's target is named so that the user can find the file that
// is in the way.
QString NameTakenText(const TableNameTaken& taken) {
    QString what;
    if (!taken.TableThere)
        what = WhatIsThereText(taken.Found);
    else if (taken.Found.IsLink)
        what = WindowText(TableThereByLinkText).arg(QString::fromStdString(taken.Found.LinkText));
    else
        what = WindowText(TableThereText);
    return WindowText(CannotBuildAtText).arg(PathText(taken.Path), what);
}

}  // namespace

// Takes the path's bytes as UTF-8. Bytes that are not valid UTF-8 are not kept, so the result is
// for showing and must not be used to open the file.
QString PathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

QString SystemErrorText(int errorNumber) {
    // The C library words its reasons in the language of a locale's
    // messages, where that locale is installed; English is its own.
    const char* localeName = InterfaceLanguage() == TLanguage::Russian ? "ru_RU.UTF-8" : "C.UTF-8";
    // A locale object of its own leaves the process's locale alone. LC_CTYPE is set along with
    // LC_MESSAGES so that the message comes in UTF-8, as it is decoded below. A locale that is not
    // installed gives null, and the fallback after the block is used.
    if (const locale_t locale = ::newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, localeName, nullptr)) {
        // Copied into a QString before the locale is freed, since the C string may not outlive it.
        const QString text = QString::fromUtf8(::strerror_l(errorNumber, locale));
        ::freelocale(locale);
        return text;
    }
    // This message follows the process's own locale, so it is decoded with the local encoding, and
    // its language may differ from the interface's.
    return QString::fromLocal8Bit(std::generic_category().message(errorNumber));
}

QString WorkingFolderErrorText(int errorNumber) { return WithReason(WindowText(NoWorkingFolderText), errorNumber); }

// Gives only the detail; CoreErrorText puts the general sentence before it. Which fields of the
// damage are read depends on its kind: the found size for a wrong size, the offset and mostly the
// value for a bad byte, none when the file changed its length during reading.
QString DamagedFileText(const DamagedDataFile& damage) {
    const QString file = PathText(damage.Path);
    const TableDamage& found = damage.Damage;
    // Offsets and indices as plain digits, which a paste takes back; sizes
    // grouped for reading.
    const auto number = [](int64_t value) { return QString::number(value); };
    switch (found.What) {
        case TableDamage::Kind::WrongSize:
            return WindowText(WrongSizeText)
                .arg(file, CountedText(static_cast<int64_t>(found.FoundSize), BytesWords),
                     CountedText(PositionCount, BytesWords));
        case TableDamage::Kind::AboveLimit:
            return WindowText(AboveLimitText)
                .arg(file, number(found.Offset), number(found.Value), number(MaxTableDistance));
        case TableDamage::Kind::HouseNotZero:
            return WindowText(HouseNotZeroText).arg(file, number(found.Offset), number(found.Value));
        case TableDamage::Kind::ZeroElsewhere:
            // The value is left out because this kind of damage means that it is 0.
            return WindowText(ZeroElsewhereText).arg(file, number(found.Offset));
        case TableDamage::Kind::Shrank:
            return WindowText(ShrankText).arg(file);
        case TableDamage::Kind::Grew:
            return WindowText(GrewText).arg(file);
    }
    return WindowText(ShrankText).arg(file);
}

// The order of the tests matters: the first cast that succeeds decides the wording, so the types
// with more to tell come before the general ones.
QString CoreErrorText(const std::exception& error) {
    // The two parts are joined with nothing between them, so any space or line break has to be in
    // DamagedFilePrefix.
    if (const auto* damage = dynamic_cast<const DamagedDataFile*>(&error))
        return WindowText(DamagedFilePrefix) + DamagedFileText(*damage);
    if (const auto* failed = dynamic_cast<const DataFileError*>(&error)) return FileErrorText(*failed);
    // The same description of what was found serves here for a table to be read and in
    // NameTakenText for one to be written.
    if (const auto* odd = dynamic_cast<const NotARegularDataFile*>(&error))
        return WindowText(CannotReadTableText).arg(PathText(odd->Path), WhatIsThereText(odd->Found));
    if (const auto* taken = dynamic_cast<const TableNameTaken*>(&error)) return NameTakenText(*taken);
    if (const auto* running = dynamic_cast<const BuildAlreadyRunning*>(&error))
        return WindowText(BuildRunningText).arg(PathText(running->Folder), PathText(running->LockFile));
    if (const auto* worker = dynamic_cast<const WorkerNotStarted*>(&error))
        return WithReason(WindowText(WorkerNotStartedText), worker->ErrorNumber);
    if (dynamic_cast<const std::bad_alloc*>(&error)) return WindowText(NoMemoryText);
    // A filesystem_error is also a system_error, so it must be tested first or its path would be
    // lost. One with an empty path goes on to the next test, which still gives the reason.
    if (const auto* files = dynamic_cast<const std::filesystem::filesystem_error*>(&error);
        files && !files->path1().empty())
        return WithReason(WindowText(PathErrorText).arg(PathText(files->path1())), files->code().value());
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return WithReason(WindowText(SystemErrorOnlyText), system->code().value());
    // An error the window has no words for: its own text is all there is.
    return WindowText(UnknownError) + QLatin1Char('\n') + QString::fromUtf8(error.what());
}

}  // namespace staircase
