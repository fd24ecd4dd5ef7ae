#pragma once
// The shader pair of the pixel tests that draw the engine's quads: the unit-0
// texture times the vertex colour, positions through the engine's matrix.
const char kColourTextureVertexShader[] =
    "<Shader type=\"vertex\"><Source><![CDATA["
    "attribute vec4 _position;\n"
    "attribute vec4 _color;\n"
    "attribute vec2 _texcoord0;\n"
    "uniform mat4 _modelViewProjectionMatrix;\n"
    "varying vec4 v_colour;\n"
    "varying vec2 v_uv;\n"
    "void main() { v_colour = _color; v_uv = _texcoord0; gl_Position = _modelViewProjectionMatrix * _position; }\n"
    "]]></Source></Shader>";
const char kColourTextureFragmentShader[] =
    "<Shader type=\"fragment\"><Parameters><Uniform1i name=\"u_texture\" scope=\"local\" value=\"0\" />"
    "</Parameters><Source><![CDATA["
    "precision mediump float;\n"
    "uniform sampler2D u_texture;\n"
    "varying vec4 v_colour;\n"
    "varying vec2 v_uv;\n"
    "void main() { gl_FragColor = texture2D(u_texture, v_uv) * v_colour; }\n"
    "]]></Source></Shader>";
