<Shader type="fragment">
<Parameters>
	<Uniform1i name="u_texture" scope="local" value="0" />
</Parameters>
<Source>
<![CDATA[
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texcoord;
varying float v_light;
void main() {
  gl_FragColor = vec4(texture2D(u_texture, v_texcoord).rgb * v_light, 1.0);
}
]]>
</Source>
</Shader>
