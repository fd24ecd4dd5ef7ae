<Shader type="vertex">
<Source>
<![CDATA[
attribute vec3 _position;
attribute vec4 _color;
attribute vec2 _texcoord0;
uniform mat4 _modelViewProjectionMatrix;
varying vec4 v_colour;
varying vec2 v_texcoord;
void main() {
  // 2D quads arrive in layer units under the UI manager's 2D camera.
  v_colour = _color;
  v_texcoord = _texcoord0;
  gl_Position = _modelViewProjectionMatrix * vec4(_position, 1.0);
}
]]>
</Source>
</Shader>
