<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Tool</name>
    <message>
        <location filename="../tools/jigsaw-project/Main.cpp" line="+24"/>
        <source>usage: jigsaw-project COMMAND [ARGS]
       jigsaw-project help COMMAND | --help | --version

The puzzle maker&apos;s tool: make a project from pictures (new), look inside one
(inspect), take one apart into a manifest and files and put it back together
(unpack, pack), append one to the player (embed). Results are printed as JSON on
stdout; a failure prints its message alone on stderr and exits with 1, a mistake in
the command line exits with 2. No command writes over a file it reads, and every
output is written beside the old file and renamed over it once complete, so a
failed write leaves the old file as it was.

commands:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../tools/jigsaw-project/ToolMessageForms.cpp" line="+10"/>
        <source>unknown command: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>usage: jigsaw-project %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>note: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cannot open file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
