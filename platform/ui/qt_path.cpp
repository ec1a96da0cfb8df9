#include "platform/qt_path.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>
#include <QUrl>

#include "platform/qt_text.h"

namespace plat {

QString path_to_qstring(std::string_view path) {
    // Each name of the path on its own: one written in the system code page
    // (not UTF-8) is shown as that text, as the user reads it, rather than as
    // replacement characters, and the UTF-8 names around it stay as they are.
    // "/" is never part of a UTF-8 character nor a CP932 second byte.
    QString shown;
    std::size_t from = 0;
    while (from <= path.size()) {
        std::size_t to = path.find('/', from);
        if (to == std::string_view::npos) to = path.size();
        const std::string_view name = path.substr(from, to - from);
        const QByteArray bytes(name.data(), static_cast<qsizetype>(name.size()));
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString decoded = utf8(bytes);
        shown += utf8.hasError() ? to_qstring(name) : decoded;
        if (to == path.size()) break;
        shown += '/';
        from = to + 1;
    }
    return shown;
}

std::string path_from_qstring(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string path_from_local_url(const QUrl& url) {
    if (!url.isLocalFile()) return {};
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    std::string path;
    // file://server/share/x, as toLocalFile gives it
    if (!url.host().isEmpty()) path = "//" + url.host().toStdString();
    path.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return path;
}

}  // namespace plat
