#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <sys/types.h>

namespace zv::test {

// A user of the printer that exists only for one test: a home in a
// temporary folder and an entry in a user list of the passwd format, which
// the backend reads instead of the system's user database when
// ZORVELANTA_PRINTER_PASSWD names it. Run as root, the user gets a user id
// no account of the machine has, so the backend really takes on another
// identity; otherwise it is the user running the test under another name.
class PrintingUser {
public:
    PrintingUser();

    bool valid() const { return m_dir.isValid(); }
    QString name() const { return QStringLiteral("zvteste"); }
    uid_t uid() const { return m_uid; }
    gid_t gid() const { return m_gid; }
    QString root() const { return m_dir.path(); } // holds the home and the list
    QString home() const;
    QString userList() const;
    QString spool() const; // the default spool folder
    // A folder beside the home, outside it.
    QString outside() const;

    // Stores the printer's output value the way the daemon does.
    void setOutputValue(const QString& value) const;
    // Hands every file under the home to the user, as if they had made it.
    void ownHome() const;
    // The environment a backend started by the print service would get.
    QProcessEnvironment backendEnvironment() const;

private:
    QTemporaryDir m_dir;
    uid_t m_uid;
    gid_t m_gid;
};

// Files directly in `folder`, hidden ones included, sorted.
QStringList filesIn(const QString& folder);

} // namespace zv::test
