// The fixed texts of an exported OpenDocument package. They are joined as they
// stand; the pieces of content.xml and styles.xml leave elements open for the
// next piece, so none of them is well-formed alone.
#include "core/obsluga_odt.h"

#include <string>

namespace velmora {

// Opens office:document-content with office:version 1.2, the same version the manifest, meta,
// settings and styles roots declare. It declares the five font faces that content.xml's automatic
// styles may name, and leaves office:automatic-styles open, so the style block joined next lands
// inside it. The report's P3 and P4 name three of these faces in style:font-name, font-name-asian
// and font-name-complex, so renaming a face here needs the same change there. It has no XML
// declaration line and ends with a line feed.
const std::string_view ObslugaODT::contentNaglowek =
    R"ODT(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" xmlns:chart="urn:oasis:names:tc:opendocument:xmlns:chart:1.0" xmlns:dr3d="urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0" xmlns:math="http://www.w3.org/1998/Math/MathML" xmlns:form="urn:oasis:names:tc:opendocument:xmlns:form:1.0" xmlns:script="urn:oasis:names:tc:opendocument:xmlns:script:1.0" xmlns:ooo="http://openoffice.org/2004/office" xmlns:ooow="http://openoffice.org/2004/writer" xmlns:oooc="http://openoffice.org/2004/calc" xmlns:dom="http://www.w3.org/2001/xml-events" xmlns:xforms="http://www.w3.org/2002/xforms" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:rpt="http://openoffice.org/2005/report" xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" xmlns:xhtml="http://www.w3.org/1999/xhtml" xmlns:grddl="http://www.w3.org/2003/g/data-view#" xmlns:officeooo="http://openoffice.org/2009/office" xmlns:tableooo="http://openoffice.org/2009/table" xmlns:drawooo="http://openoffice.org/2010/draw" xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0" xmlns:loext="urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0" xmlns:field="urn:openoffice:names:experimental:ooo-ms-interop:xmlns:field:1.0" xmlns:formx="urn:openoffice:names:experimental:ooxml-odf-interop:xmlns:form:1.0" xmlns:css3t="http://www.w3.org/TR/css3-text/" office:version="1.2">
 <office:scripts/>
 <office:font-face-decls>
  <style:font-face style:name="Lohit Devanagari1" svg:font-family="'Lohit Devanagari'"/>
  <style:font-face style:name="Liberation Serif" svg:font-family="'Liberation Serif'" style:font-family-generic="roman" style:font-pitch="variable"/>
  <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'" style:font-family-generic="swiss" style:font-pitch="variable"/>
  <style:font-face style:name="Lohit Devanagari" svg:font-family="'Lohit Devanagari'" style:font-family-generic="system" style:font-pitch="variable"/>
  <style:font-face style:name="WenQuanYi Zen Hei" svg:font-family="'WenQuanYi Zen Hei'" style:font-family-generic="system" style:font-pitch="variable"/>
 </office:font-face-decls>
 <office:automatic-styles>
)ODT";

// The card's automatic paragraph styles, P1 to P9. Each one names a parent that must exist in
// styles.xml. Standard comes from the styles head, Heading_20_1 and Heading_20_2 come from
// kNaglowki, and Text_20_Body comes from kTekstKarty. Text_20_Body_20_Bold, Comment_20_content,
// Comment_20_date and Activity_20_content come from kTresciKarty, which is why stylesSrodekWpisu
// joins all three pieces. P5 is Text_20_Body with its text aligned to the start instead of
// justified. P3 alone names a master page and sets page-number auto.
const std::string_view ObslugaODT::contentStyleWpisu =
    R"ODT(  <style:style style:name="P1" style:family="paragraph" style:parent-style-name="Standard"/>
  <style:style style:name="P2" style:family="paragraph" style:parent-style-name="Text_20_Body_20_Bold"/>
  <style:style style:name="P3" style:family="paragraph" style:parent-style-name="Heading_20_1" style:master-page-name="Page_5f_Sequence_5f_1">
   <style:paragraph-properties style:page-number="auto"/>
  </style:style>
  <style:style style:name="P4" style:family="paragraph" style:parent-style-name="Text_20_Body"/>
  <style:style style:name="P5" style:family="paragraph" style:parent-style-name="Text_20_Body">
   <style:paragraph-properties fo:text-align="start" style:justify-single-word="false"/>
  </style:style>
  <style:style style:name="P6" style:family="paragraph" style:parent-style-name="Heading_20_2"/>
  <style:style style:name="P7" style:family="paragraph" style:parent-style-name="Comment_20_content"/>
  <style:style style:name="P8" style:family="paragraph" style:parent-style-name="Activity_20_content"/>
  <style:style style:name="P9" style:family="paragraph" style:parent-style-name="Comment_20_date"/>
)ODT";

// Automatic styles for the report: two two-column tables, then the report's own P1 to P9. In
// Project the columns of 5.001 cm and 12.012 cm add up to the 17.013 cm table width. Cell style
// names are the column letter plus the row. The ...1 cells draw a top border and the ...2 cells do
// not, and the A cells leave their right edge to the B cell's left border, so stacked rows and
// neighbouring cells show one line each. The P names repeat the card block's names with other
// meanings, so putting both blocks into one content.xml would declare each name twice.
const std::string_view ObslugaODT::contentStyleRaportu =
    R"ODT(  <style:style style:name="Project" style:family="table">
   <style:table-properties style:width="17.013cm" fo:margin-left="0cm" table:align="left"/>
  </style:style>
  <style:style style:name="Project.A" style:family="table-column">
   <style:table-column-properties style:column-width="5.001cm"/>
  </style:style>
  <style:style style:name="Project.B" style:family="table-column">
   <style:table-column-properties style:column-width="12.012cm"/>
  </style:style>
  <style:style style:name="Project.A1" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.097cm" fo:border-left="0.05pt solid #000000" fo:border-right="none" fo:border-top="0.05pt solid #000000" fo:border-bottom="0.05pt solid #000000"/>
  </style:style>
  <style:style style:name="Project.B1" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.097cm" fo:border="0.05pt solid #000000"/>
  </style:style>
  <style:style style:name="Project.A2" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.097cm" fo:border-left="0.05pt solid #000000" fo:border-right="none" fo:border-top="none" fo:border-bottom="0.05pt solid #000000"/>
  </style:style>
  <style:style style:name="Project.B2" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.097cm" fo:border-left="0.05pt solid #000000" fo:border-right="0.05pt solid #000000" fo:border-top="none" fo:border-bottom="0.05pt solid #000000"/>
  </style:style>
  <style:style style:name="Table1" style:family="table">
   <style:table-properties style:width="17.013cm" fo:margin-left="0cm" table:align="left"/>
  </style:style>
  <style:style style:name="Table1.A" style:family="table-column">
   <style:table-column-properties style:column-width="11.906cm"/>
  </style:style>
  <style:style style:name="Table1.B" style:family="table-column">
   <style:table-column-properties style:column-width="5.106cm"/>
  </style:style>
  <style:style style:name="Table1.A1" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.097cm" fo:border-left="0.05pt solid #000000" fo:border-right="none" fo:border-top="0.05pt solid #000000" fo:border-bottom="0.05pt solid #000000"/>
  </style:style>
  <style:style style:name="Table1.B1" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.097cm" fo:border="0.05pt solid #000000"/>
  </style:style>
  <style:style style:name="Table1.A2" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.097cm" fo:border-left="0.05pt solid #000000" fo:border-right="none" fo:border-top="none" fo:border-bottom="0.05pt solid #000000"/>
  </style:style>
  <style:style style:name="Table1.B2" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.097cm" fo:border-left="0.05pt solid #000000" fo:border-right="0.05pt solid #000000" fo:border-top="none" fo:border-bottom="0.05pt solid #000000"/>
  </style:style>
  <style:style style:name="P1" style:family="paragraph" style:parent-style-name="Text_20_Body">
   <style:paragraph-properties fo:text-align="start" style:justify-single-word="false"/>
  </style:style>
  <style:style style:name="P2" style:family="paragraph" style:parent-style-name="Header">
   <style:paragraph-properties fo:text-align="end" style:justify-single-word="false"/>
  </style:style>
  <style:style style:name="P3" style:family="paragraph" style:parent-style-name="Table_20_Contents">
   <style:text-properties style:font-name="Liberation Sans" fo:font-size="16pt" style:font-name-asian="WenQuanYi Zen Hei" style:font-size-asian="14pt" style:font-name-complex="Lohit Devanagari" style:font-size-complex="14pt"/>
  </style:style>
  <style:style style:name="P4" style:family="paragraph" style:parent-style-name="Table_20_Contents">
   <style:text-properties style:font-name="Liberation Sans" fo:font-size="16pt" officeooo:rsid="0008c0a6" officeooo:paragraph-rsid="0008c0a6" style:font-name-asian="WenQuanYi Zen Hei" style:font-size-asian="14pt" style:font-name-complex="Lohit Devanagari" style:font-size-complex="14pt"/>
  </style:style>
  <style:style style:name="P5" style:family="paragraph" style:parent-style-name="Table_20_Contents"/>
  <style:style style:name="P6" style:family="paragraph" style:parent-style-name="Heading_20_2"/>
  <style:style style:name="P7" style:family="paragraph" style:parent-style-name="Heading_20_1"/>
  <style:style style:name="P8" style:family="paragraph" style:parent-style-name="Heading_20_1"/>
  <style:style style:name="P9" style:family="paragraph" style:parent-style-name="Heading_20_1" style:master-page-name="">
   <style:paragraph-properties fo:text-align="center" style:justify-single-word="false" style:page-number="auto"/>
  </style:style>
)ODT";

// Closes the office:automatic-styles element that contentNaglowek left open, so any style text
// placed between the two lands inside it. It then opens office:body and office:text, which stay
// open for the generated body and are closed only by contentKoniec. The four text:sequence-decl
// elements sit inside office:text ahead of any body paragraph. They declare the Illustration,
// Table, Text and Drawing sequences, each with display-outline-level 0.
const std::string_view ObslugaODT::contentPoczatekTresci =
    R"ODT( </office:automatic-styles>
 <office:body>
  <office:text>
   <text:sequence-decls>
    <text:sequence-decl text:display-outline-level="0" text:name="Illustration"/>
    <text:sequence-decl text:display-outline-level="0" text:name="Table"/>
    <text:sequence-decl text:display-outline-level="0" text:name="Text"/>
    <text:sequence-decl text:display-outline-level="0" text:name="Drawing"/>
   </text:sequence-decls>
)ODT";

// Closes the three elements still open, innermost first: office:text and office:body from
// contentPoczatekTresci, then the root from contentNaglowek. The body text placed before it must
// close every element it opens itself, or the file will not parse. The text:line-break elements
// written for line feeds are empty elements and need no closing tag. The piece ends with a line
// feed.
const std::string_view ObslugaODT::contentKoniec =
    R"ODT(  </office:text>
 </office:body>
</office:document-content>
)ODT";

// Opens office:document-meta and office:meta. Unlike the content and styles heads, it ends with no
// line feed, so the first of the three date lines from metadaneDaty follows on the same line as
// office:meta. It declares the dc and meta prefixes among others, and metaKoniec's elements use
// the meta prefix. A date element written with any other prefix would need that namespace declared
// here.
const std::string_view ObslugaODT::metaNaglowek =
    R"ODT(<office:document-meta xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" xmlns:ooo="http://openoffice.org/2004/office" xmlns:grddl="http://www.w3.org/2003/g/data-view#" office:version="1.2">
<office:meta>)ODT";

// Closes what metaNaglowek opened, after two fixed values. The editing-cycles count is always 1.
// The generator element's text is the program name with a line feed on each side, and both line
// feeds are part of that text as a reader sees it. Each of the four lines ends in a line feed, the
// last one included, so meta.xml ends with a newline.
const std::string_view ObslugaODT::metaKoniec =
    "<meta:editing-cycles>1</meta:editing-cycles>\n"
    "<meta:generator>\nVelmora\n</meta:generator>\n"
    "</office:meta>\n"
    "</office:document-meta>\n";

// The whole mimetype member, with no line feed after it. The OpenDocument package rules expect
// this member to be stored uncompressed as the first entry of the ZIP, with content that is
// exactly the media type. The same string appears as the media-type of the "/" entry in
// manifestXml, and the two must agree for a reader to accept the package as a text document.
const std::string_view ObslugaODT::mimetypeTekst = "application/vnd.oasis.opendocument.text";

// The manifest lists the package root with the text media type, plus five members: content.xml,
// styles.xml, meta.xml and settings.xml as text/xml, and manifest.rdf as application/rdf+xml.
// Adding the mimetype member and the manifest itself gives the seven members. Under the package
// rules, a new member also needs an entry here. Unlike content.xml, styles.xml, meta.xml and
// settings.xml, this text starts with an XML declaration.
const std::string_view ObslugaODT::manifestXml =
    R"ODT(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:version="1.2" manifest:media-type="application/vnd.oasis.opendocument.text"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="meta.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="settings.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="manifest.rdf" manifest:media-type="application/rdf+xml"/>
</manifest:manifest>
)ODT";

// Fixed RDF metadata for the package. It types styles.xml as a styles file and content.xml as a
// content file. It links both as parts of the package through pkg#hasPart and types the package as
// pkg#Document. meta.xml and settings.xml get no description here. Because it is a constant, the
// same bytes go into every export, card or report.
const std::string_view ObslugaODT::manifestRdf =
    R"ODT(<?xml version="1.0" encoding="utf-8"?>
<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
 <rdf:Description rdf:about="styles.xml">
  <rdf:type rdf:resource="http://docs.oasis-open.org/ns/office/1.2/meta/odf#StylesFile"/>
 </rdf:Description>
 <rdf:Description rdf:about="">
  <ns0:hasPart xmlns:ns0="http://docs.oasis-open.org/ns/office/1.2/meta/pkg#" rdf:resource="styles.xml"/>
 </rdf:Description>
 <rdf:Description rdf:about="content.xml">
  <rdf:type rdf:resource="http://docs.oasis-open.org/ns/office/1.2/meta/odf#ContentFile"/>
 </rdf:Description>
 <rdf:Description rdf:about="">
  <ns0:hasPart xmlns:ns0="http://docs.oasis-open.org/ns/office/1.2/meta/pkg#" rdf:resource="content.xml"/>
 </rdf:Description>
 <rdf:Description rdf:about="">
  <rdf:type rdf:resource="http://docs.oasis-open.org/ns/office/1.2/meta/pkg#Document"/>
 </rdf:Description>
</rdf:RDF>
)ODT";

// The view and print settings written into every package: the view area, one view entry with zoom
// and layout, and a long list of configuration flags. All the values are literal text. Being a
// constant, the member cannot depend on the exported card or report, so every file opens with the
// same view and print configuration. A setting that has to vary per export cannot be added here;
// it would have to be built the way content.xml is.
const std::string_view ObslugaODT::settingsXml =
    R"ODT(<office:document-settings xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0" xmlns:ooo="http://openoffice.org/2004/office" office:version="1.2">
 <office:settings>
  <config:config-item-set config:name="ooo:view-settings">
   <config:config-item config:name="ViewAreaTop" config:type="long">0</config:config-item>
   <config:config-item config:name="ViewAreaLeft" config:type="long">0</config:config-item>
   <config:config-item config:name="ViewAreaWidth" config:type="long">24873</config:config-item>
   <config:config-item config:name="ViewAreaHeight" config:type="long">21724</config:config-item>
   <config:config-item config:name="ShowRedlineChanges" config:type="boolean">true</config:config-item>
   <config:config-item config:name="InBrowseMode" config:type="boolean">false</config:config-item>
   <config:config-item-map-indexed config:name="Views">
    <config:config-item-map-entry>
     <config:config-item config:name="ViewId" config:type="string">view2</config:config-item>
     <config:config-item config:name="ViewLeft" config:type="long">4523</config:config-item>
     <config:config-item config:name="ViewTop" config:type="long">2501</config:config-item>
     <config:config-item config:name="VisibleLeft" config:type="long">0</config:config-item>
     <config:config-item config:name="VisibleTop" config:type="long">0</config:config-item>
     <config:config-item config:name="VisibleRight" config:type="long">24871</config:config-item>
     <config:config-item config:name="VisibleBottom" config:type="long">21722</config:config-item>
     <config:config-item config:name="ZoomType" config:type="short">0</config:config-item>
     <config:config-item config:name="ViewLayoutColumns" config:type="short">1</config:config-item>
     <config:config-item config:name="ViewLayoutBookMode" config:type="boolean">false</config:config-item>
     <config:config-item config:name="ZoomFactor" config:type="short">100</config:config-item>
     <config:config-item config:name="IsSelectedFrame" config:type="boolean">false</config:config-item>
    </config:config-item-map-entry>
   </config:config-item-map-indexed>
  </config:config-item-set>
  <config:config-item-set config:name="ooo:configuration-settings">
   <config:config-item config:name="PrintProspect" config:type="boolean">false</config:config-item>
   <config:config-item config:name="PrintLeftPages" config:type="boolean">true</config:config-item>
   <config:config-item config:name="PrintPageBackground" config:type="boolean">true</config:config-item>
   <config:config-item config:name="PrintControls" config:type="boolean">true</config:config-item>
   <config:config-item config:name="PrintAnnotationMode" config:type="short">0</config:config-item>
   <config:config-item config:name="PrintGraphics" config:type="boolean">true</config:config-item>
   <config:config-item config:name="PrintRightPages" config:type="boolean">true</config:config-item>
   <config:config-item config:name="PrintFaxName" config:type="string"/>
   <config:config-item config:name="PrintPaperFromSetup" config:type="boolean">false</config:config-item>
   <config:config-item config:name="PrintTextPlaceholder" config:type="boolean">false</config:config-item>
   <config:config-item config:name="PrintReversed" config:type="boolean">false</config:config-item>
   <config:config-item config:name="PrintTables" config:type="boolean">true</config:config-item>
   <config:config-item config:name="PrintSingleJobs" config:type="boolean">false</config:config-item>
   <config:config-item config:name="PrinterName" config:type="string"/>
   <config:config-item config:name="PrintBlackFonts" config:type="boolean">false</config:config-item>
   <config:config-item config:name="PrintProspectRTL" config:type="boolean">false</config:config-item>
   <config:config-item config:name="PrintEmptyPages" config:type="boolean">false</config:config-item>
   <config:config-item config:name="PrintHiddenText" config:type="boolean">false</config:config-item>
   <config:config-item config:name="PrinterIndependentLayout" config:type="string">high-resolution</config:config-item>
   <config:config-item config:name="AllowPrintJobCancel" config:type="boolean">true</config:config-item>
   <config:config-item config:name="PrintDrawings" config:type="boolean">true</config:config-item>
   <config:config-item config:name="PrinterSetup" config:type="base64Binary"/>
   <config:config-item config:name="TabOverflow" config:type="boolean">true</config:config-item>
   <config:config-item config:name="CollapseEmptyCellPara" config:type="boolean">true</config:config-item>
   <config:config-item config:name="MathBaselineAlignment" config:type="boolean">true</config:config-item>
   <config:config-item config:name="UpdateFromTemplate" config:type="boolean">true</config:config-item>
   <config:config-item config:name="TabsRelativeToIndent" config:type="boolean">true</config:config-item>
   <config:config-item config:name="ApplyUserData" config:type="boolean">true</config:config-item>
   <config:config-item config:name="AddParaTableSpacingAtStart" config:type="boolean">true</config:config-item>
   <config:config-item config:name="FieldAutoUpdate" config:type="boolean">true</config:config-item>
   <config:config-item config:name="AddParaTableSpacing" config:type="boolean">true</config:config-item>
   <config:config-item config:name="ChartAutoUpdate" config:type="boolean">true</config:config-item>
   <config:config-item config:name="AddParaSpacingToTableCells" config:type="boolean">true</config:config-item>
   <config:config-item config:name="AddExternalLeading" config:type="boolean">true</config:config-item>
   <config:config-item config:name="PropLineSpacingShrinksFirstLine" config:type="boolean">true</config:config-item>
   <config:config-item config:name="AlignTabStopPosition" config:type="boolean">true</config:config-item>
   <config:config-item config:name="ApplyParagraphMarkFormatToNumbering" config:type="boolean">false</config:config-item>
   <config:config-item config:name="TabOverMargin" config:type="boolean">false</config:config-item>
   <config:config-item config:name="EmbedFonts" config:type="boolean">false</config:config-item>
   <config:config-item config:name="SurroundTextWrapSmall" config:type="boolean">false</config:config-item>
   <config:config-item config:name="BackgroundParaOverDrawings" config:type="boolean">false</config:config-item>
   <config:config-item config:name="ClippedPictures" config:type="boolean">false</config:config-item>
   <config:config-item config:name="FloattableNomargins" config:type="boolean">false</config:config-item>
   <config:config-item config:name="UnbreakableNumberings" config:type="boolean">false</config:config-item>
   <config:config-item config:name="EmbedSystemFonts" config:type="boolean">false</config:config-item>
   <config:config-item config:name="SmallCapsPercentage66" config:type="boolean">false</config:config-item>
   <config:config-item config:name="AddFrameOffsets" config:type="boolean">false</config:config-item>
   <config:config-item config:name="IsLabelDocument" config:type="boolean">false</config:config-item>
   <config:config-item config:name="OutlineLevelYieldsNumbering" config:type="boolean">false</config:config-item>
   <config:config-item config:name="IgnoreFirstLineIndentInNumbering" config:type="boolean">false</config:config-item>
   <config:config-item config:name="TableRowKeep" config:type="boolean">false</config:config-item>
   <config:config-item config:name="IgnoreTabsAndBlanksForLineCalculation" config:type="boolean">false</config:config-item>
   <config:config-item config:name="UseOldPrinterMetrics" config:type="boolean">false</config:config-item>
   <config:config-item config:name="InvertBorderSpacing" config:type="boolean">false</config:config-item>
   <config:config-item config:name="SaveGlobalDocumentLinks" config:type="boolean">false</config:config-item>
   <config:config-item config:name="UseOldNumbering" config:type="boolean">false</config:config-item>
   <config:config-item config:name="SaveVersionOnClose" config:type="boolean">false</config:config-item>
   <config:config-item config:name="IsKernAsianPunctuation" config:type="boolean">false</config:config-item>
   <config:config-item config:name="UseFormerObjectPositioning" config:type="boolean">false</config:config-item>
   <config:config-item config:name="AddVerticalFrameOffsets" config:type="boolean">false</config:config-item>
   <config:config-item config:name="SubtractFlysAnchoredAtFlys" config:type="boolean">false</config:config-item>
   <config:config-item config:name="ProtectForm" config:type="boolean">false</config:config-item>
   <config:config-item config:name="UseFormerLineSpacing" config:type="boolean">false</config:config-item>
   <config:config-item config:name="UseFormerTextWrapping" config:type="boolean">false</config:config-item>
   <config:config-item config:name="UnxForceZeroExtLeading" config:type="boolean">false</config:config-item>
   <config:config-item config:name="TabAtLeftIndentForParagraphsInList" config:type="boolean">false</config:config-item>
   <config:config-item config:name="ConsiderTextWrapOnObjPos" config:type="boolean">false</config:config-item>
   <config:config-item config:name="StylesNoDefault" config:type="boolean">false</config:config-item>
   <config:config-item config:name="DoNotJustifyLinesWithManualBreak" config:type="boolean">false</config:config-item>
   <config:config-item config:name="DoNotResetParaAttrsForNumFont" config:type="boolean">false</config:config-item>
   <config:config-item config:name="LoadReadonly" config:type="boolean">false</config:config-item>
   <config:config-item config:name="DoNotCaptureDrawObjsOnPage" config:type="boolean">false</config:config-item>
   <config:config-item config:name="ClipAsCharacterAnchoredWriterFlyFrames" config:type="boolean">false</config:config-item>
   <config:config-item config:name="CharacterCompressionType" config:type="short">0</config:config-item>
   <config:config-item config:name="LinkUpdateMode" config:type="short">1</config:config-item>
   <config:config-item config:name="CurrentDatabaseCommandType" config:type="int">0</config:config-item>
   <config:config-item config:name="Rsid" config:type="int">184840</config:config-item>
   <config:config-item config:name="RsidRoot" config:type="int">184840</config:config-item>
   <config:config-item config:name="EmbeddedDatabaseName" config:type="string"/>
   <config:config-item config:name="CurrentDatabaseDataSource" config:type="string"/>
   <config:config-item config:name="CurrentDatabaseCommand" config:type="string"/>
   <config:config-item config:name="RedlineProtectionKey" config:type="base64Binary"/>
  </config:config-item-set>
 </office:settings>
</office:document-settings>
)ODT";

namespace {

// The two heads differ only in the language and country of the default
// styles; the four values sit between these five parts.
constexpr std::string_view kGlowaStylow[] = {
    R"ODT(<office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" xmlns:chart="urn:oasis:names:tc:opendocument:xmlns:chart:1.0" xmlns:dr3d="urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0" xmlns:math="http://www.w3.org/1998/Math/MathML" xmlns:form="urn:oasis:names:tc:opendocument:xmlns:form:1.0" xmlns:script="urn:oasis:names:tc:opendocument:xmlns:script:1.0" xmlns:ooo="http://openoffice.org/2004/office" xmlns:ooow="http://openoffice.org/2004/writer" xmlns:oooc="http://openoffice.org/2004/calc" xmlns:dom="http://www.w3.org/2001/xml-events" xmlns:rpt="http://openoffice.org/2005/report" xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" xmlns:xhtml="http://www.w3.org/1999/xhtml" xmlns:grddl="http://www.w3.org/2003/g/data-view#" xmlns:officeooo="http://openoffice.org/2009/office" xmlns:tableooo="http://openoffice.org/2009/table" xmlns:drawooo="http://openoffice.org/2010/draw" xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0" xmlns:loext="urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0" xmlns:field="urn:openoffice:names:experimental:ooo-ms-interop:xmlns:field:1.0" xmlns:css3t="http://www.w3.org/TR/css3-text/" office:version="1.2">
    <office:font-face-decls>
        <style:font-face style:name="Lohit Devanagari1" svg:font-family="'Lohit Devanagari'"/>
        <style:font-face style:name="Liberation Serif" svg:font-family="'Liberation Serif'" style:font-family-generic="roman" style:font-pitch="variable"/>
        <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'" style:font-family-generic="swiss" style:font-pitch="variable"/>
        <style:font-face style:name="Lohit Devanagari" svg:font-family="'Lohit Devanagari'" style:font-family-generic="system" style:font-pitch="variable"/>
        <style:font-face style:name="WenQuanYi Zen Hei" svg:font-family="'WenQuanYi Zen Hei'" style:font-family-generic="system" style:font-pitch="variable"/>
    </office:font-face-decls>
    <office:styles>
        <style:default-style style:family="graphic">
            <style:graphic-properties svg:stroke-color="#3465a4" draw:fill-color="#729fcf" fo:wrap-option="no-wrap" draw:shadow-offset-x="0.3cm" draw:shadow-offset-y="0.3cm" draw:start-line-spacing-horizontal="0.283cm" draw:start-line-spacing-vertical="0.283cm" draw:end-line-spacing-horizontal="0.283cm" draw:end-line-spacing-vertical="0.283cm" style:flow-with-text="false"/>
            <style:paragraph-properties style:text-autospace="ideograph-alpha" style:line-break="strict" style:writing-mode="lr-tb" style:font-independent-line-spacing="false">
                <style:tab-stops/>
            </style:paragraph-properties>
            <style:text-properties style:use-window-font-color="true" style:font-name="Liberation Serif" fo:font-size="12pt" fo:language=")ODT",
    R"ODT(" fo:country=")ODT",
    R"ODT(" style:letter-kerning="true" style:font-name-asian="WenQuanYi Zen Hei" style:font-size-asian="10.5pt" style:language-asian="zh" style:country-asian="CN" style:font-name-complex="Lohit Devanagari" style:font-size-complex="12pt" style:language-complex="hi" style:country-complex="IN"/>
        </style:default-style>
        <style:default-style style:family="paragraph">
            <style:paragraph-properties fo:orphans="2" fo:widows="2" fo:hyphenation-ladder-count="no-limit" style:text-autospace="ideograph-alpha" style:punctuation-wrap="hanging" style:line-break="strict" style:tab-stop-distance="1.251cm" style:writing-mode="page"/>
            <style:text-properties style:use-window-font-color="true" style:font-name="Liberation Serif" fo:font-size="12pt" fo:language=")ODT",
    R"ODT(" fo:country=")ODT",
    R"ODT(" style:letter-kerning="true" style:font-name-asian="WenQuanYi Zen Hei" style:font-size-asian="10.5pt" style:language-asian="zh" style:country-asian="CN" style:font-name-complex="Lohit Devanagari" style:font-size-complex="12pt" style:language-complex="hi" style:country-complex="IN" fo:hyphenate="false" fo:hyphenation-remain-char-count="2" fo:hyphenation-push-char-count="2"/>
        </style:default-style>
        <style:default-style style:family="table">
            <style:table-properties table:border-model="collapsing"/>
        </style:default-style>
        <style:default-style style:family="table-row">
            <style:table-row-properties fo:keep-together="auto"/>
        </style:default-style>
        <style:style style:name="Standard" style:family="paragraph" style:class="text"/>
        <style:style style:name="Heading" style:family="paragraph" style:parent-style-name="Standard" style:next-style-name="Text_20_body" style:class="text">
            <style:paragraph-properties fo:margin-top="0.423cm" fo:margin-bottom="0.212cm" fo:keep-with-next="always"/>
            <style:text-properties style:font-name="Liberation Sans" fo:font-family="'Liberation Sans'" style:font-family-generic="swiss" style:font-pitch="variable" fo:font-size="14pt" style:font-name-asian="WenQuanYi Zen Hei" style:font-family-asian="'WenQuanYi Zen Hei'" style:font-family-generic-asian="system" style:font-pitch-asian="variable" style:font-size-asian="14pt" style:font-name-complex="Lohit Devanagari" style:font-family-complex="'Lohit Devanagari'" style:font-family-generic-complex="system" style:font-pitch-complex="variable" style:font-size-complex="14pt"/>
        </style:style>
        <style:style style:name="Text_20_body" style:display-name="Text body" style:family="paragraph" style:parent-style-name="Standard" style:class="text">
            <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0.247cm" fo:line-height="120%"/>
        </style:style>
        <style:style style:name="List" style:family="paragraph" style:parent-style-name="Text_20_body" style:class="list">
            <style:text-properties style:font-size-asian="12pt" style:font-name-complex="Lohit Devanagari1" style:font-family-complex="'Lohit Devanagari'"/>
        </style:style>
        <style:style style:name="Caption" style:family="paragraph" style:parent-style-name="Standard" style:class="extra">
            <style:paragraph-properties fo:margin-top="0.212cm" fo:margin-bottom="0.212cm" text:number-lines="false" text:line-number="0"/>
            <style:text-properties fo:font-size="12pt" fo:font-style="italic" style:font-size-asian="12pt" style:font-style-asian="italic" style:font-name-complex="Lohit Devanagari1" style:font-family-complex="'Lohit Devanagari'" style:font-size-complex="12pt" style:font-style-complex="italic"/>
        </style:style>
        <style:style style:name="Index" style:family="paragraph" style:parent-style-name="Standard" style:class="index">
            <style:paragraph-properties text:number-lines="false" text:line-number="0"/>
            <style:text-properties style:font-size-asian="12pt" style:font-name-complex="Lohit Devanagari1" style:font-family-complex="'Lohit Devanagari'"/>
        </style:style>)ODT",
};

// Builds one styles head by interleaving the five parts of kGlowaStylow with the values jezyk,
// kraj, jezyk, kraj. Each value lands between the quotes that the neighbouring parts leave open.
// With ("pl", "PL") both default styles, graphic and paragraph, get fo:language="pl" and
// fo:country="PL". The values go in without any escaping, so a value holding a double quote or an
// ampersand would break the attribute. Both calls below pass fixed two-letter literals.
std::string glowaStylow(std::string_view jezyk, std::string_view kraj) {
  // The result is built by appending in order, so its length is the sum of the five part lengths
  // plus twice the length of each value.
  std::string t;
  // The order is language, country, language, country. Part 0 ends inside the graphic default's
  // fo:language and part 1 inside its fo:country, and parts 2 and 3 repeat that for the paragraph
  // default.
  const std::string_view wartosci[] = {jezyk, kraj, jezyk, kraj};
  // Four rounds, one per value: round i appends part i and then value i. kGlowaStylow holds
  // exactly one part more than there are values. A new value needs a new part and a higher bound
  // here, or a part goes missing or the index runs past an array.
  for (int i = 0; i < 4; ++i) {
    t += kGlowaStylow[i];
    t += wartosci[i];
  }
  // The last part goes in after the loop. It finishes the paragraph default and the table
  // defaults, then defines Standard, Heading, Text_20_body, List, Caption and Index. It leaves
  // office:styles open for a middle, and stylesKoniec closes it later.
  t += kGlowaStylow[4];
  // Returned by value. The function sits in an unnamed namespace, so nothing outside this file can
  // call it, and the two definitions below are its only calls.
  return t;
}

// Built once, during dynamic initialization of this file, before the string_view members below
// that point into it. The string lives to the end of the program and is const, so those views keep
// valid text for as long as the program runs.
const std::string kGlowaPl = glowaStylow("pl", "PL");
// The English head differs from the Polish one only in the four inserted values, en and US, which
// replace pl and PL in both default styles.
const std::string kGlowaEn = glowaStylow("en", "US");

}  // namespace

// A view into kGlowaPl, not a copy of it. The members above hold literals and are
// constant-initialized, but this one is set during dynamic initialization, after kGlowaPl because
// it comes later in the same file. Code in another file that reads it from its own static
// initializer has no such ordering and may see the view still zero-initialized, that is, empty.
const std::string_view ObslugaODT::stylesNaglowekPl = kGlowaPl;
// Follows the same rules as stylesNaglowekPl, viewing kGlowaEn. It is set after that string is
// built and is read through the same unordered path from other files' static initializers.
const std::string_view ObslugaODT::stylesNaglowekEn = kGlowaEn;

namespace {

// The styles of the two middles: both hold the headings and the card texts,
// the card's adds Text_20_Body between them, the report's adds its table styles.
constexpr std::string_view kNaglowki =
    R"ODT(<style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph" style:parent-style-name="Heading" style:class="text">
            <style:text-properties fo:font-size="16pt" fo:font-weight="bold" style:font-weight-asian="bold" style:font-weight-complex="bold"/>
        </style:style>
        <style:style style:name="Heading_20_2" style:display-name="Heading 2" style:family="paragraph" style:parent-style-name="Heading" style:class="text">
            <style:text-properties fo:font-size="14pt" fo:font-style="italic" fo:font-weight="bold" style:font-style-asian="italic" style:font-weight-asian="bold" style:font-style-complex="italic" style:font-weight-complex="bold"/>
        </style:style>)ODT";

// The styles that the card's P2, P7, P8 and P9 inherit from: bold body text, italic comment text,
// italic activity text, and a comment date aligned to the end of the line. Text_20_Body_20_Bold
// matches kTekstKarty's Text_20_Body in margins, justification and fonts and differs only in its
// bold weight. The report middle includes this piece too. Like kTekstKarty, it opens with a line
// feed, so its first style starts on a new line after the piece before it.
constexpr std::string_view kTresciKarty =
    R"ODT(
        <style:style style:name="Text_20_Body_20_Bold" style:display-name="Text Body Bold" style:family="paragraph" style:parent-style-name="Standard" style:class="text">
            <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0.212cm" loext:contextual-spacing="false" fo:text-align="justify" style:justify-single-word="false"/>
            <style:text-properties style:font-name="Times New Roman" fo:font-family="'Times New Roman'" style:font-family-generic="roman" style:font-pitch="variable" fo:font-size="12pt" fo:font-weight="bold" style:font-name-asian="Microsoft YaHei" style:font-family-asian="'Microsoft YaHei'" style:font-family-generic-asian="system" style:font-pitch-asian="variable" style:font-weight-asian="bold" style:font-name-complex="Mangal" style:font-family-complex="Mangal" style:font-family-generic-complex="system" style:font-pitch-complex="variable" style:font-weight-complex="bold"/>
        </style:style>
        <style:style style:name="Comment_20_content" style:display-name="Comment content" style:family="paragraph" style:parent-style-name="Standard" style:class="text">
            <style:text-properties fo:font-style="italic" style:font-style-asian="italic" style:font-style-complex="italic"/>
        </style:style>
        <style:style style:name="Comment_20_date" style:display-name="Comment date" style:family="paragraph" style:parent-style-name="Standard" style:class="text">
            <style:paragraph-properties fo:text-align="end" style:justify-single-word="false"/>
        </style:style>
        <style:style style:name="Activity_20_content" style:display-name="Activity content" style:family="paragraph" style:parent-style-name="Standard" style:class="text">
            <style:text-properties fo:font-style="italic" style:font-style-asian="italic" style:font-style-complex="italic"/>
        </style:style>)ODT";

// Text_20_Body, the parent of the card's P4 and P5: justified, no top margin, 0.212 cm below, 12
// pt. Only the card middle includes it. It is a separate style from the head's Text_20_body, which
// has a name differing in the case of one letter, a 0.247 cm bottom margin and 120 % line height.
// XML names are case-sensitive, so a paragraph gets one style or the other, never both.
constexpr std::string_view kTekstKarty =
    R"ODT(
        <style:style style:name="Text_20_Body" style:display-name="Text Body" style:family="paragraph" style:parent-style-name="Standard" style:class="text">
            <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0.212cm" loext:contextual-spacing="false" fo:text-align="justify" style:justify-single-word="false"/>
            <style:text-properties style:font-name="Times New Roman" fo:font-family="'Times New Roman'" style:font-family-generic="roman" style:font-pitch="variable" fo:font-size="12pt" style:font-name-asian="Microsoft YaHei" style:font-family-asian="'Microsoft YaHei'" style:font-family-generic-asian="system" style:font-pitch-asian="variable" style:font-name-complex="Mangal" style:font-family-complex="Mangal" style:font-family-generic-complex="system" style:font-pitch-complex="variable"/>
        </style:style>)ODT";

constexpr std::string_view kStyleRaportu =
    R"ODT(
        <style:style style:name="Header" style:family="paragraph" style:parent-style-name="Standard" style:class="extra">
            <style:paragraph-properties text:number-lines="false" text:line-number="0">
                <style:tab-stops>
                    <style:tab-stop style:position="8.5cm" style:type="center"/>
                    <style:tab-stop style:position="17cm" style:type="right"/>
                </style:tab-stops>
            </style:paragraph-properties>
        </style:style>
        <style:style style:name="Table_20_Contents" style:display-name="Table Contents" style:family="paragraph" style:parent-style-name="Standard" style:class="extra" style:master-page-name="">
            <loext:graphic-properties draw:fill-image-width="0cm" draw:fill-image-height="0cm"/>
            <style:paragraph-properties style:page-number="auto" style:shadow="none" text:number-lines="false" text:line-number="0">
                <style:tab-stops/>
            </style:paragraph-properties>
            <style:text-properties style:font-name="Liberation Sans" fo:font-family="'Liberation Sans'" style:font-family-generic="swiss" style:font-pitch="variable" fo:font-size="12pt" officeooo:rsid="0005226e" fo:background-color="transparent" style:font-name-asian="WenQuanYi Zen Hei" style:font-family-asian="'WenQuanYi Zen Hei'" style:font-family-generic-asian="system" style:font-pitch-asian="variable" style:font-size-asian="14pt" style:font-weight-asian="normal" style:font-name-complex="Lohit Devanagari" style:font-family-complex="'Lohit Devanagari'" style:font-family-generic-complex="system" style:font-pitch-complex="variable" style:font-size-complex="14pt"/>
        </style:style>)ODT";

// The card middle: headings, then Text_20_Body, then the card texts, joined by plain
// concatenation. kNaglowki has no leading line feed, while both of the other pieces have one. As a
// namespace-scope string, it is built during dynamic initialization, before stylesSrodekWpisu is
// pointed at it.
const std::string kSrodekWpisu = std::string(kNaglowki) + std::string(kTekstKarty) + std::string(kTresciKarty);
// The report middle: the same headings and card texts, without Text_20_Body, plus Header and
// Table_20_Contents. A style needed by both exports belongs in kNaglowki or kTresciKarty, the two
// pieces both middles share. A style placed in kTekstKarty or kStyleRaportu reaches only one of
// them.
const std::string kSrodekRaportu = std::string(kNaglowki) + std::string(kTresciKarty) + std::string(kStyleRaportu);

}  // namespace

// A view into kSrodekWpisu. Like the head views, it is set during dynamic initialization after the
// string it points into, and it stays valid for the whole program.
const std::string_view ObslugaODT::stylesSrodekWpisu = kSrodekWpisu;
// A view into kSrodekRaportu, set after that string is built in this file. A static initializer in
// another file may still find it empty.
const std::string_view ObslugaODT::stylesSrodekRaportu = kSrodekRaportu;

// Closes office:styles after adding the outline style and the note and line-numbering settings. It
// then adds the page layout and master page and closes the root that the styles head opened. The
// ten outline levels use an empty number format, and each indent grows by 0.254 cm: level 1 sits
// at 0.762 cm and level 10 at 0.762 + 9 × 0.254 = 3.048 cm. Layout Mpm1 is a 21.001 by 29.7 cm
// portrait page with 2 cm margins on each side, which leaves 17.001 cm across for text. Master
// page Standard uses that layout.
const std::string_view ObslugaODT::stylesKoniec = R"ODT(<text:outline-style style:name="Outline">
            <text:outline-level-style text:level="1" style:num-format="">
                <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
                    <style:list-level-label-alignment text:label-followed-by="listtab" text:list-tab-stop-position="0.762cm" fo:text-indent="-0.762cm" fo:margin-left="0.762cm"/>
                </style:list-level-properties>
            </text:outline-level-style>
            <text:outline-level-style text:level="2" style:num-format="">
                <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
                    <style:list-level-label-alignment text:label-followed-by="listtab" text:list-tab-stop-position="1.016cm" fo:text-indent="-1.016cm" fo:margin-left="1.016cm"/>
                </style:list-level-properties>
            </text:outline-level-style>
            <text:outline-level-style text:level="3" style:num-format="">
                <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
                    <style:list-level-label-alignment text:label-followed-by="listtab" text:list-tab-stop-position="1.27cm" fo:text-indent="-1.27cm" fo:margin-left="1.27cm"/>
                </style:list-level-properties>
            </text:outline-level-style>
            <text:outline-level-style text:level="4" style:num-format="">
                <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
                    <style:list-level-label-alignment text:label-followed-by="listtab" text:list-tab-stop-position="1.524cm" fo:text-indent="-1.524cm" fo:margin-left="1.524cm"/>
                </style:list-level-properties>
            </text:outline-level-style>
            <text:outline-level-style text:level="5" style:num-format="">
                <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
                    <style:list-level-label-alignment text:label-followed-by="listtab" text:list-tab-stop-position="1.778cm" fo:text-indent="-1.778cm" fo:margin-left="1.778cm"/>
                </style:list-level-properties>
            </text:outline-level-style>
            <text:outline-level-style text:level="6" style:num-format="">
                <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
                    <style:list-level-label-alignment text:label-followed-by="listtab" text:list-tab-stop-position="2.032cm" fo:text-indent="-2.032cm" fo:margin-left="2.032cm"/>
                </style:list-level-properties>
            </text:outline-level-style>
            <text:outline-level-style text:level="7" style:num-format="">
                <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
                    <style:list-level-label-alignment text:label-followed-by="listtab" text:list-tab-stop-position="2.286cm" fo:text-indent="-2.286cm" fo:margin-left="2.286cm"/>
                </style:list-level-properties>
            </text:outline-level-style>
            <text:outline-level-style text:level="8" style:num-format="">
                <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
                    <style:list-level-label-alignment text:label-followed-by="listtab" text:list-tab-stop-position="2.54cm" fo:text-indent="-2.54cm" fo:margin-left="2.54cm"/>
                </style:list-level-properties>
            </text:outline-level-style>
            <text:outline-level-style text:level="9" style:num-format="">
                <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
                    <style:list-level-label-alignment text:label-followed-by="listtab" text:list-tab-stop-position="2.794cm" fo:text-indent="-2.794cm" fo:margin-left="2.794cm"/>
                </style:list-level-properties>
            </text:outline-level-style>
            <text:outline-level-style text:level="10" style:num-format="">
                <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
                    <style:list-level-label-alignment text:label-followed-by="listtab" text:list-tab-stop-position="3.048cm" fo:text-indent="-3.048cm" fo:margin-left="3.048cm"/>
                </style:list-level-properties>
            </text:outline-level-style>
        </text:outline-style>
        <text:notes-configuration text:note-class="footnote" style:num-format="1" text:start-value="0" text:footnotes-position="page" text:start-numbering-at="document"/>
        <text:notes-configuration text:note-class="endnote" style:num-format="i" text:start-value="0"/>
        <text:linenumbering-configuration text:number-lines="false" text:offset="0.499cm" style:num-format="1" text:number-position="left" text:increment="5"/>
    </office:styles>
    <office:automatic-styles>
        <style:page-layout style:name="Mpm1">
            <style:page-layout-properties fo:page-width="21.001cm" fo:page-height="29.7cm" style:num-format="1" style:print-orientation="portrait" fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2cm" fo:margin-right="2cm" style:writing-mode="lr-tb" style:footnote-max-height="0cm">
                <style:footnote-sep style:width="0.018cm" style:distance-before-sep="0.101cm" style:distance-after-sep="0.101cm" style:line-style="solid" style:adjustment="left" style:rel-width="25%" style:color="#000000"/>
            </style:page-layout-properties>
            <style:header-style/>
            <style:footer-style/>
        </style:page-layout>
    </office:automatic-styles>
    <office:master-styles>
        <style:master-page style:name="Standard" style:page-layout-name="Mpm1"/>
    </office:master-styles>
</office:document-styles>
)ODT";

}  // namespace velmora
