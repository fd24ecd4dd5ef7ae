<Shader type="vertex">
<Source>
<![CDATA[
attribute vec3 _position;
attribute vec3 _normal;
attribute vec2 _texcoord0;
uniform mat4 _modelViewProjectionMatrix;
uniform mat4 _modelWorldMatrix;
varying vec2 v_texcoord;
varying float v_light;
void main() {
  // A fixed light from above and in front, so the faces read apart.
  vec3 normal = normalize((_modelWorldMatrix * vec4(_normal, 0.0)).xyz);
  v_light = 0.55 + 0.45 * abs(dot(normal, normalize(vec3(0.3, 0.8, -0.5))));
  v_texcoord = _texcoord0;
  gl_Position = _modelViewProjectionMatrix * vec4(_position, 1.0);
}
]]>
</Source>
</Shader>
