<Shader type="fragment">
<Parameters>
	<Uniform1i name="u_texture" scope="local" value="0" />
	<Uniform1i name="u_lightmap" scope="local" value="1" />
</Parameters>
<Source>
<![CDATA[
precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D u_lightmap;
varying vec2 v_texcoord;
varying vec2 v_lightcoord;
void main() {
  // The baked light tints the surface; the map is opaque.
  gl_FragColor = vec4(texture2D(u_texture, v_texcoord).rgb * texture2D(u_lightmap, v_lightcoord).rgb, 1.0);
}
]]>
</Source>
</Shader>
