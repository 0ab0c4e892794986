#pragma once
#include <QValidator>
#include <QtQml/qqmlregistration.h>

// Input formatter of the remark fields: every edit is turned to upper case, accented letters
// included (ação becomes AÇÃO); the cursor stays where it was.
class UpperCaseTextoFormatado : public QValidator {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit UpperCaseTextoFormatado(QObject* pai = nullptr);

    State validate(QString& texto, int& cursor) const override;
    Q_INVOKABLE static QString formatar(const QString& texto);
};
