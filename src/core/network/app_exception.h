#pragma once

// A server answer other than 200, carrying the Vietnamese message the waiter sees.

#include <QString>
#include <exception>

class AppException : public std::exception {
public:
    explicit AppException(QString messageError, int statusCode = 0);

    static AppException fromStatusCode(int statusCode);
    // The same, keeping the server's own words: the "message" text of a JSON object body.
    static AppException fromAnswer(int statusCode, const QByteArray& body);

    const QString& messageError() const { return m_messageError; }
    // The answer's HTTP status; 0 when the failure is not a status (e.g. an unreadable body).
    int statusCode() const { return m_statusCode; }
    // What the server said of its refusal; empty when it said nothing readable.
    const QString& serverMessage() const { return m_serverMessage; }
    QString toString() const { return m_messageError; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_messageError;
    QByteArray m_utf8;
    int m_statusCode = 0;
    QString m_serverMessage;
};
