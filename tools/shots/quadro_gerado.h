#pragma once
#include <QObject>

// Feeds the camera view of the picture tour, where there is no camera: a generated photograph of an
// EAN-13 label pushed into the sink of the view's VideoOutput.
class QuadroGerado : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    Q_INVOKABLE bool alimentar(QObject* saidaVideo) const;
};
