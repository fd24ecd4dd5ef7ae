<Shader type="vertex">
<Source>
<![CDATA[
attribute vec3 _position;
attribute vec2 _texcoord0;
attribute vec2 _texcoord1;
uniform mat4 _modelViewProjectionMatrix;
varying vec2 v_texcoord;
varying vec2 v_lightcoord;
void main() {
  v_texcoord = _texcoord0;
  v_lightcoord = _texcoord1;
  gl_Position = _modelViewProjectionMatrix * vec4(_position, 1.0);
}
]]>
</Source>
</Shader>
