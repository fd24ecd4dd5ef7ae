<Shader type="vertex">
<Source>
<![CDATA[
attribute vec3 _position;
attribute vec4 _color;
attribute vec2 _texcoord0;
uniform mat4 _modelViewProjectionMatrix;
uniform mat4 _textureMatrix0;
varying vec4 v_colour;
varying vec2 v_texcoord;
void main() {
  // Billboard quads arrive in world space, each vertex with its particle's colour.
  v_colour = _color;
  v_texcoord = (_textureMatrix0 * vec4(_texcoord0, 0.0, 1.0)).xy;
  gl_Position = _modelViewProjectionMatrix * vec4(_position, 1.0);
}
]]>
</Source>
</Shader>
