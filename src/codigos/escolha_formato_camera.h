#pragma once
#include <QList>
#include <QSize>
#include <QVideoFrameFormat>

// Which of a camera's formats the reading view asks for. A phone's V4L2 camera offers its sensor's whole
// size (8 to 13 megapixels, at a few frames a second) beside smaller ones, in NV12 or YUYV; a desktop
// webcam mostly YUYV and MJPEG. Codes read best from about 1280 x 720 at 15 frames a second or more:
// larger frames cost the reader and the bus without reading better, and a slow camera blurs a moving
// hand. Frames whose luminance lies as bytes of their own (NV12, YUYV, …) go to the reader without a
// conversion; JPEG ones are decoded first, so they come last.
struct FormatoCamera {
    QSize resolucao;
    float quadrosPorSegundo = 0; // the most the format gives
    QVideoFrameFormat::PixelFormat pixel = QVideoFrameFormat::Format_Invalid;
};

namespace EscolhaFormatoCamera {
inline constexpr QSize ideal{1280, 720};
inline constexpr float quadrosMinimos = 15;
// The position of the format to ask for, or -1 for none (the camera keeps its own).
int escolher(const QList<FormatoCamera>& formatos);
} // namespace EscolhaFormatoCamera
