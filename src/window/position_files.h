// The window's files: a position or a record opened from a text file or
// saved to one (File menu, the program's argument, a file dropped on the
// window), and the list of recent files kept in the settings. What a file
// holds is the study's (record_file.h); this object only reads and writes
// the bytes, words the errors and keeps the list.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QMenu;

namespace staircase {

class TForm1;

// Asks for a file to open or to save to (the desktop's file dialogs); an
// empty text when the user cancels. Tests put their own answer in its place.
enum class TFileQuestion { Open, SavePosition, SaveRecord };
using TFileChooser = std::function<QString(TFileQuestion question, const QString& suggested)>;
QString ChooseFile(TFileQuestion question, const QString& suggested);

// The most files the recent list keeps.
inline constexpr int MaxRecentFiles = 8;

class TPositionFiles : public QObject {
public:
    TPositionFiles(TForm1& form, QMenu& recentMenu, TFileChooser chooser = ChooseFile);

    // The menu's actions: a file chosen in a dialog.
    void OpenChosen();
    void SavePositionChosen();
    void SaveRecordChosen();

    // Opens a file: its position, or its record with every move, shown as
    // a new step; a file that cannot be read, or whose line is no position
    // or no move, is named in a message box with that line, and nothing
    // changes. True when it was shown.
    bool Open(const QString& path);
    // Writes the shown position, or the record up to the shown step, to a
    // file (replacing it whole, never leaving half a file). True when written.
    bool SavePosition(const QString& path);
    bool SaveRecord(const QString& path);

    // A file to open once the table is loaded (the program's argument);
    // opened by OpenPending.
    void OpenWhenReady(const QString& path) { pending_ = path; }
    void OpenPending();

    QStringList RecentFiles() const { return recent_; }
    // The recent list's menu filled again (after a change of the language too).
    void FillRecentMenu();

private:
    bool Write(const QString& path, const std::string& text);
    void Remember(const QString& path);
    void Forget(const QString& path);
    void StoreRecent();

    TForm1& form_;
    QMenu& recentMenu_;
    TFileChooser chooser_;
    QStringList recent_;
    std::optional<QString> pending_;
    QString lastFolder_;
};

}  // namespace staircase
