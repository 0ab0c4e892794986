#pragma once
#include <QImage>
#include <QVideoFrame>
#include <QVideoFrameFormat>

// A picture as a video frame in a camera's pixel format, for feeding a QVideoSink: NV12, NV21,
// YUV420P and YV12 with BT.601 luminance in the Y plane, the packed YUYV and UYVY, and the 32-bit RGB
// formats in their byte orders.
QVideoFrame quadroDeVideo(const QImage& imagem, QVideoFrameFormat::PixelFormat formato);
