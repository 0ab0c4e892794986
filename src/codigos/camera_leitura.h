#pragma once
#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The camera of the reading view: opened while the view wants it (ligada) and a camera exists, its
// picture sent to the view's VideoOutput (saidaVideo), its torch, and what the view says in words
// when there is no picture: no camera, the camera opening, or the camera refused or failed. Qt 6.4 has
// no camera permission to ask for: a camera the system refuses fails as any other, with its error.
class CameraLeitura : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* saidaVideo READ saidaVideo WRITE setSaidaVideo NOTIFY saidaVideoChanged)
    Q_PROPERTY(bool ligada READ ligada WRITE setLigada NOTIFY ligadaChanged)
    Q_PROPERTY(bool temCamera READ temCamera NOTIFY estadoChanged)
    Q_PROPERTY(bool ativa READ ativa NOTIFY estadoChanged)
    // Empty while the picture shows; otherwise why not, in words for the user.
    Q_PROPERTY(QString situacao READ situacao NOTIFY estadoChanged)
    Q_PROPERTY(bool temLanterna READ temLanterna NOTIFY estadoChanged)
    Q_PROPERTY(bool lanternaLigada READ lanternaLigada NOTIFY estadoChanged)

public:
    explicit CameraLeitura(QObject* pai = nullptr);
    ~CameraLeitura() override;

    QObject* saidaVideo() const { return m_saida; }
    void setSaidaVideo(QObject* saida);
    bool ligada() const { return m_ligada; }
    void setLigada(bool ligada);
    bool temCamera() const { return !QMediaDevices::videoInputs().isEmpty(); }
    bool ativa() const { return m_camera && m_camera->isActive(); }
    QString situacao() const;
    bool temLanterna() const;
    bool lanternaLigada() const { return m_camera && m_camera->torchMode() == QCamera::TorchOn; }

    Q_INVOKABLE void alternarLanterna();
    // After a failure: closes the camera and opens it again.
    Q_INVOKABLE void tentarNovamente();

    static QString textoSemCamera();
    static QString textoAbrindo();
    static QString textoFalha();

signals:
    void saidaVideoChanged();
    void ligadaChanged();
    void estadoChanged();

private:
    void abrir();
    void fechar();
    void tratarErro(QCamera::Error erro, const QString& descricao);

    QMediaDevices m_dispositivos;
    QMediaCaptureSession m_sessao;
    std::unique_ptr<QCamera> m_camera;
    QPointer<QObject> m_saida;
    bool m_ligada = false;
    bool m_falhou = false;
};
