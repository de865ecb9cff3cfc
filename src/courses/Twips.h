#pragma once
// Positions and sizes of the course form's layout are given in twips, 15 to a pixel.
constexpr int TwipsPerPixel = 15;

constexpr int Pixel(int twips)
{
    return twips / TwipsPerPixel;
}

constexpr int Twips(int pixel)
{
    return pixel * TwipsPerPixel;
}
