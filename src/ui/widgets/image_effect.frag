#version 440
// An image tinted to one colour (when tint's alpha is above 0) and clipped to a rounded
// rectangle; a radius of half the side makes a circle.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 tint;
    vec2 size;
    float radius;
};

layout(binding = 1) uniform sampler2D source;

void main() {
    vec4 pixel = texture(source, qt_TexCoord0);
    // Premultiplied: the tint keeps the image's coverage and takes its colour.
    pixel.rgb = mix(pixel.rgb, tint.rgb * pixel.a, tint.a);
    vec2 fromCentre = abs((qt_TexCoord0 - 0.5) * size) - (size * 0.5 - radius);
    float outside = length(max(fromCentre, 0.0)) + min(max(fromCentre.x, fromCentre.y), 0.0) - radius;
    fragColor = pixel * clamp(0.5 - outside, 0.0, 1.0) * qt_Opacity;
}
