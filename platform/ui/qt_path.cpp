#include "platform/qt_path.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>
#include <QUrl>

#include "platform/qt_text.h"

namespace plat {

QString path_to_qstring(std::string_view path) {
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    // A name written in the system code page (not UTF-8) is shown as that
    // text, as the user reads it, rather than as replacement characters.
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString decoded = utf8(bytes);
    if (utf8.hasError()) return to_qstring(path);
    return QFile::decodeName(bytes);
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
