<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Messages</name>
    <message>
        <source>nothing</source>
        <translation>空欄</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (ID %2)</source>
        <translation>「%1」(ID %2)</translation>
    </message>
    <message>
        <source>an empty value</source>
        <translation>空の値</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>「%1」</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the link key of no monster</source>
        <translation>「%1」はどのモンスターのリンクキーでもありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the link key of the monster table&apos;s header</source>
        <translation>「%1」はモンスター表の見出しのリンクキーです</translation>
    </message>
    <message>
        <source>&quot;%1&quot; matches &quot;%2&quot; only when letter case is ignored</source>
        <translation>「%1」は大文字と小文字を区別しないときだけ「%2」に一致します</translation>
    </message>
    <message>
        <source>&quot;%1&quot; matches no entry of the list</source>
        <translation>「%1」に一致する選択肢がありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number</source>
        <translation>「%1」は数値ではありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is outside the levels 0 to 10</source>
        <translation>「%1」はレベル 0～10 の範囲の外です</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is above the skill&apos;s maximum level %2</source>
        <translation>「%1」はスキルの最大レベル %2 を超えています</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole level in plain digits</source>
        <translation>「%1」は画面が書く形のレベル(0～10 の整数)ではありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is above the box&apos;s limit %2</source>
        <translation>「%1」は欄の上限 %2 を超えています</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has blanks before or after it</source>
        <translation>「%1」の前後に空白があります</translation>
    </message>
    <message>
        <source>page %1, %2: </source>
        <translation>ページ %1、%2: </translation>
    </message>
    <message>
        <source>%1; the box shows it as it is, and leaving the box changes it to %2</source>
        <translation>%1。欄にはそのまま表示され、欄を離れると%2に変わります</translation>
    </message>
    <message>
        <source>%1; leaving the box changes it to %2</source>
        <translation>%1。欄を離れると%2に変わります</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be written into the file (%2); an update of this record is refused</source>
        <translation>「%1」はファイルに書き込めません(%2)。この項目の更新は拒否されます</translation>
    </message>
    <message>
        <source>%1; the window shows %2 and an update stores %3</source>
        <translation>%1。画面には%2が表示され、更新すると%3が保存されます</translation>
    </message>
    <message>
        <source>the file does not exist (error %1)</source>
        <translation>ファイルがありません (エラー番号 %1)</translation>
    </message>
    <message>
        <source>the bytes at offset %1 are not code page 932 text (error %2): %3</source>
        <translation>オフセット %1 のバイト列がコードページ 932 (シフトJIS) の文字ではありません (エラー番号 %2): %3</translation>
    </message>
    <message>
        <source>the file ends inside a record: a blank line, a line beginning with //, a missing item or a surplus column (error %1): %2</source>
        <translation>項目の途中でファイルが終わっています。空白行、//で始まる行、未入力項目や入力列超過があります (エラー番号 %1): %2</translation>
    </message>
    <message>
        <source>the file cannot be read (error %1): %2</source>
        <translation>ファイルを読めません (エラー番号 %1): %2</translation>
    </message>
    <message>
        <source>not a regular file: a pipe, device or socket stands there (error %1): %2</source>
        <translation>通常のファイルではありません。パイプ、デバイスまたはソケットがあります (エラー番号 %1): %2</translation>
    </message>
    <message>
        <source>the file kept changing while it was read (error %1): %2</source>
        <translation>読んでいる間にファイルが変わり続けました (エラー番号 %1): %2</translation>
    </message>
    <message>
        <source>the file cannot be loaded (error %1): %2</source>
        <translation>ファイルを読み込めません (エラー番号 %1): %2</translation>
    </message>
    <message>
        <source>link key &quot;%1&quot; occurs again (first on line %2); the lists only ever select the first, &quot;%3&quot;</source>
        <translation>リンクキー「%1」が重複しています (最初は %2 行目)。一覧では最初の「%3」だけが選ばれます</translation>
    </message>
    <message>
        <source>skill id &quot;%1&quot; occurs again (first on line %2); the lists only ever select the first, &quot;%3&quot;</source>
        <translation>スキルID「%1」が重複しています (最初は %2 行目)。一覧では最初の「%3」だけが選ばれます</translation>
    </message>
    <message>
        <source>the maximum level &quot;%1&quot; of skill %2 (&quot;%3&quot;) is not a number; the levels of this skill are not limited</source>
        <translation>スキル %2 (「%3」) の最大レベル「%1」は数値ではありません。このスキルのレベルは制限されません</translation>
    </message>
    <message>
        <source>%1 file error(s); the editor would not start, no record was checked</source>
        <translation>ファイルのエラーが %1 件あります。エディタは起動できないため、項目は調べていません</translation>
    </message>
    <message>
        <source>no findings in %1 records</source>
        <translation>%1 件の項目に指摘はありません</translation>
    </message>
    <message>
        <source>%1 finding(s), in %2 of %3 records</source>
        <translation>指摘 %1 件 (%3 件の項目のうち %2 件)</translation>
    </message>
    <message>
        <source>Usage: skill-npc-check [--json] [FOLDER]
Checks the monster skill database of FOLDER (the current folder when none is
given) with the editor&apos;s own rules: skill_npc_db.txt, skillnametable.dat and
mob_stat_db.txt. Reports every record that the editor&apos;s window shows
differently from what the file holds, reference table entries that change what
the window shows, and files the editor cannot start on.

  --json     print the findings as JSON
  --help     show this help and exit
  --version  show the version and exit

Each finding is one line, FILE:LINE: message, sorted by file and line; a
summary line comes last. Exit status: 0 nothing found, 1 findings, 2 a file
the editor cannot start on, or a wrong command line.
</source>
        <translation>使い方: skill-npc-check [--json] [フォルダ]
フォルダ (省略すると現在のフォルダ) のモンスタースキルデータベース
skill_npc_db.txt、skillnametable.dat、mob_stat_db.txt を、エディタと同じ
規則で調べます。エディタの画面がファイルの内容と違って表示する項目、画面の
表示を変える参照表の行、エディタが起動できないファイルをすべて報告します。

  --json     指摘を JSON で出力する
  --help     この説明を表示して終了する
  --version  版を表示して終了する

指摘は 1 件 1 行、「ファイル:行: メッセージ」の形で、ファイルと行の順に並び、
最後に集計の行が続きます。終了状態: 0 指摘なし、1 指摘あり、2 エディタが
起動できないファイルがある、またはコマンド行の誤り。
</translation>
    </message>
    <message>
        <source>skill-npc-check: unknown argument &quot;%1&quot;; see skill-npc-check --help</source>
        <translation>skill-npc-check: 不明な引数「%1」です。skill-npc-check --help を参照してください</translation>
    </message>
</context>
</TS>
