#pragma once
// A guard for the XML readers: TinyXML parses nested elements by recursion,
// so a file of a few hundred kilobytes of open tags exhausts the stack. The
// readers of outside files measure the nesting first and refuse a text
// nested deeper than any of the engine's formats.
namespace Engine {

// Deeper than every engine XML format (they nest fewer than ten levels).
constexpr int kMaxXmlNesting = 256;

// The deepest element nesting of the text, counted as TinyXML would descend
// or deeper: open tags (not closed by "/>") down, closing tags up; comments,
// CDATA sections, declarations and quoted attribute values are skipped. 0
// for null.
int XmlNestingDepth(const char* text);

}  // namespace Engine
