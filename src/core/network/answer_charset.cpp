#include "answer_charset.h"

#include "app_exception.h"

#include <QStringDecoder>

namespace answer_charset {

QByteArray declared(QByteArrayView contentType) {
    const QList<QByteArray> parameters = contentType.toByteArray().split(';');
    for (const QByteArray& parameter : parameters) {
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 ||
            parameter.left(equals).trimmed().compare("charset", Qt::CaseInsensitive) != 0)
            continue;
        QByteArray value = parameter.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

QByteArray utf8Body(const HttpResponse& answer) {
    const QByteArray charset = declared(headerValue(answer.headers, "Content-Type"));
    if (charset.isEmpty() ||
        QStringConverter::encodingForName(charset.constData()) == QStringConverter::Utf8)
        return answer.body;
    // With ICU (Debian's Qt has it) any charset ICU knows is found by name.
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        throw AppException(QStringLiteral("Bảng mã không hỗ trợ: ") + QString::fromLatin1(charset));
    const QString text = decoder.decode(answer.body);
    // windows-1258 writes most Vietnamese letters as a base and a combining tone mark: composed,
    // they read, sort and search as the same letters in UTF-8 do.
    return text.normalized(QString::NormalizationForm_C).toUtf8();
}

} // namespace answer_charset
