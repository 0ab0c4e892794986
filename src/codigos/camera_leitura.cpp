/*
 * Holds a QCamera while the view wants one and tells the view what to show. Switching on or off, a
 * change of devices and a retry all go through abrir and fechar, which create and destroy the
 * camera; its signals lead to estadoChanged, on which the view's properties are read again. A
 * failure only sets m_falhou, which stays until the next abrir.
 */
#include "codigos/camera_leitura.h"

#include "codigos/escolha_formato_camera.h"
#include "infra/categorias_log.h"

namespace {
// A phone has a camera on each face: the one at the back reads labels. A desktop's webcam says no face.
QCameraDevice cameraDeLeitura()
{
    for (const QCameraDevice& c : QMediaDevices::videoInputs())
        if (c.position() == QCameraDevice::BackFace)
            return c;
    return QMediaDevices::defaultVideoInput();
}

void escolherFormato(QCamera& camera)
{
    const QList<QCameraFormat> formatos = camera.cameraDevice().videoFormats();
    QList<FormatoCamera> descritos;
    for (const QCameraFormat& f : formatos)
        descritos.append({f.resolution(), f.maxFrameRate(), f.pixelFormat()});
    // The index is used on formatos, so descritos must keep the same order and length; a negative
    // one leaves the camera's format untouched.
    const int escolhido = EscolhaFormatoCamera::escolher(descritos);
    if (escolhido < 0)
        return;
    camera.setCameraFormat(formatos[escolhido]);
    qCInfo(logCamera) << "formato da câmera:" << formatos[escolhido].resolution()
                      << formatos[escolhido].pixelFormat() << formatos[escolhido].maxFrameRate()
                      << "quadros/s";
}
} // namespace

CameraLeitura::CameraLeitura(QObject* pai) : QObject(pai)
{
    // A camera plugged in or taken out while the view is open.
    connect(&m_dispositivos, &QMediaDevices::videoInputsChanged, this, [this] {
        // Closed even if another device changed: abrir does nothing more while a camera is held,
        // and the new list may lead to another choice.
        fechar();
        if (m_ligada)
            abrir();
        emit estadoChanged();
    });
}

CameraLeitura::~CameraLeitura()
{
    // Detaches and disconnects the camera first, so that none of its signals arrives while the
    // members are being destroyed.
    fechar();
}

QString CameraLeitura::textoSemCamera()
{
    return u"Nenhuma câmera encontrada neste aparelho. Use um leitor de código de barras ou a busca da lista."_qs;
}

QString CameraLeitura::textoAbrindo()
{
    return u"Abrindo a câmera…"_qs;
}

QString CameraLeitura::textoFalha()
{
    return u"A câmera não pôde ser usada. Verifique se este aplicativo tem permissão para usar a câmera e "
           "se outro programa não a está usando."_qs;
}

void CameraLeitura::setSaidaVideo(QObject* saida)
{
    if (saida == m_saida)
        return;
    m_saida = saida;
    m_sessao.setVideoOutput(saida);
    emit saidaVideoChanged();
}

void CameraLeitura::setLigada(bool ligada)
{
    if (ligada == m_ligada)
        return;
    m_ligada = ligada;
    if (ligada)
        abrir();
    else
        fechar();
    emit ligadaChanged();
    emit estadoChanged();
}

QString CameraLeitura::situacao() const
{
    // A missing camera outranks a failure, and a failure outranks the opening text, which needs
    // the view on and no active camera.
    if (!temCamera())
        return textoSemCamera();
    if (m_falhou)
        return textoFalha();
    return ativa() || !m_ligada ? QString() : textoAbrindo();
}

bool CameraLeitura::temLanterna() const
{
    return m_camera && m_camera->isActive() && m_camera->isTorchModeSupported(QCamera::TorchOn);
}

void CameraLeitura::abrir()
{
    m_falhou = false;
    if (m_camera || !temCamera())
        return;
    m_camera = std::make_unique<QCamera>(cameraDeLeitura());
    escolherFormato(*m_camera);
    // Connected before start, so that an activation or error it raises at once is not missed.
    connect(m_camera.get(), &QCamera::activeChanged, this, &CameraLeitura::estadoChanged);
    connect(m_camera.get(), &QCamera::torchModeChanged, this, &CameraLeitura::estadoChanged);
    connect(m_camera.get(), &QCamera::errorOccurred, this, &CameraLeitura::tratarErro);
    m_sessao.setCamera(m_camera.get());
    qCInfo(logCamera) << "abrindo a câmera" << m_camera->cameraDevice().description();
    m_camera->start();
}

void CameraLeitura::fechar()
{
    if (!m_camera)
        return;
    // The session lets go of the camera before it is destroyed, and the signals are cut before
    // stop, whose activeChanged would otherwise come back here halfway through closing.
    m_sessao.setCamera(nullptr);
    m_camera->disconnect(this);
    m_camera->stop();
    m_camera.reset();
}

void CameraLeitura::tratarErro(QCamera::Error erro, const QString& descricao)
{
    if (erro == QCamera::NoError)
        return;
    qCWarning(logCamera) << "a câmera falhou:" << descricao;
    // The camera is kept rather than destroyed inside its own signal; tentarNovamente replaces it.
    m_falhou = true;
    emit estadoChanged();
}

void CameraLeitura::alternarLanterna()
{
    if (!temLanterna())
        return;
    m_camera->setTorchMode(lanternaLigada() ? QCamera::TorchOff : QCamera::TorchOn);
}

void CameraLeitura::tentarNovamente()
{
    // Without closing first, abrir would find the failed camera still held and return.
    fechar();
    if (m_ligada)
        abrir();
    emit estadoChanged();
}
