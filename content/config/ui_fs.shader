<Shader type="fragment">
<Parameters>
	<Uniform1i name="u_texture" scope="local" value="0" />
</Parameters>
<Source>
<![CDATA[
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_colour;
varying vec2 v_texcoord;
void main() {
  gl_FragColor = texture2D(u_texture, v_texcoord) * v_colour;
}
]]>
</Source>
</Shader>
