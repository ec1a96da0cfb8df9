<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8"/>
  <xsl:param name="p" select="'none'"/>
  <xsl:template match="/">
    <out p="{$p}"><xsl:value-of select="/doc/item"/></out>
  </xsl:template>
</xsl:stylesheet>
