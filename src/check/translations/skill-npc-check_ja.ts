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
        <translation>「%1」はモンスターテーブルの見出しのリンクキーです</translation>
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
        <translation>「%1」はファイルに書き込めません(%2)。このレコードの更新は拒否されます</translation>
    </message>
    <message>
        <source>%1; the window shows %2 and an update stores %3</source>
        <translation>%1。画面には%2が表示され、更新すると%3が保存されます</translation>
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
        <translation>ファイルのエラーが %1 件あります。エディタは起動できないため、レコードは調べていません</translation>
    </message>
    <message>
        <source>no findings in %1 records</source>
        <translation>%1 件のレコードに指摘はありません</translation>
    </message>
    <message>
        <source>%1 finding(s), in %2 of %3 records</source>
        <translation>指摘 %1 件 (%3 件のレコードのうち %2 件)</translation>
    </message>
    <message>
        <source> (error %1)</source>
        <translation> (エラー番号 %1)</translation>
    </message>
    <message>
        <source>: it is a folder</source>
        <translation>。フォルダです</translation>
    </message>
    <message>
        <source>: there is no permission to read it</source>
        <translation>。読む権限がありません</translation>
    </message>
    <message>
        <source>the file does not exist%1</source>
        <translation>ファイルがありません%1</translation>
    </message>
    <message>
        <source>the bytes %1 are not code page 932 (Shift_JIS) text%2; they read as UTF-8 &quot;%3&quot;: the file seems to be saved as UTF-8</source>
        <translation>バイト列 %1 はコードページ 932 (シフトJIS) の文字ではありません%2。UTF-8 として読むと「%3」です。ファイルが UTF-8 で保存されているようです</translation>
    </message>
    <message>
        <source>the bytes %1 are not code page 932 (Shift_JIS) text%2</source>
        <translation>バイト列 %1 はコードページ 932 (シフトJIS) の文字ではありません%2</translation>
    </message>
    <message>
        <source>the bytes at offset %1 are not code page 932 (Shift_JIS) text%2</source>
        <translation>オフセット %1 のバイト列はコードページ 932 (シフトJIS) の文字ではありません%2</translation>
    </message>
    <message>
        <source>there is no record after the header line%1</source>
        <translation>見出しの行のあとにレコードがありません%1</translation>
    </message>
    <message>
        <source>the file cannot be read%1%2</source>
        <translation>ファイルを読めません%2%1</translation>
    </message>
    <message>
        <source>the file cannot be read%1: %2</source>
        <translation>ファイルを読めません%1: %2</translation>
    </message>
    <message>
        <source>not a regular file: a pipe, device or socket stands there%1</source>
        <translation>通常のファイルではありません。パイプ、デバイスまたはソケットがあります%1</translation>
    </message>
    <message>
        <source>the file kept changing while it was read%1</source>
        <translation>読んでいる間にファイルが変わり続けました%1</translation>
    </message>
    <message>
        <source>the file holds more records than the editor can count%1</source>
        <translation>エディタが数えられるより多くのレコードがあります%1</translation>
    </message>
    <message>
        <source>the memory ran out while the file was read%1</source>
        <translation>ファイルを読んでいる間にメモリが足りなくなりました%1</translation>
    </message>
    <message>
        <source>the file cannot be loaded%1: %2</source>
        <translation>ファイルを読み込めません%1: %2</translation>
    </message>
    <message>
        <source>a blank line%1: it is read as one empty item, and a record is %2 items on one line</source>
        <translation>空白行です%1。空の項目ひとつとして読まれます。1 レコードは 1 行に %2 項目です</translation>
    </message>
    <message>
        <source>a line beginning with // holds %1 item(s)%2: there are no comment lines, it is read as items, and a record is %3 items on one line</source>
        <translation>//で始まる行に %1 項目あります%2。コメント行というものはなく、項目として読まれます。1 レコードは 1 行に %3 項目です</translation>
    </message>
    <message>
        <source>the line holds %1 items, %2 more than a record&apos;s %3%4; the surplus begins after this comma</source>
        <translation>この行には %1 項目あり、1 レコードの %3 項目より %2 項目多くなっています%4。このカンマのあとが超過した項目です</translation>
    </message>
    <message>
        <source>the line holds %1 item(s), a record holds %2%3</source>
        <translation>この行には %1 項目しかありません。1 レコードは %2 項目です%3</translation>
    </message>
    <message>
        <source>a record spread over lines %1 to %2%3: %4 of its %5 items are on this line, and a record is one line</source>
        <translation>%1 行目から %2 行目にまたがるレコードです%3。%5 項目のうち %4 項目がこの行にあります。1 レコードは 1 行に書きます</translation>
    </message>
    <message>
        <source>%1 error(s) in the files, and %2 finding(s) in all, in %3 of %4 records</source>
        <translation>ファイルのエラー %1 件を含め、指摘 %2 件 (%4 件のレコードのうち %3 件)</translation>
    </message>
    <message>
        <source>Usage: skill-npc-check [--format=text|json|github] [--json] [PATH]...
Checks the monster skill database of each PATH with the editor&apos;s own rules. A
PATH is a folder holding skill_npc_db.txt, skillnametable.dat and
mob_stat_db.txt, or one of these files (its folder is checked); each folder
is checked once, the current folder when no PATH is given.
Errors: lines where the items stop making records (blank lines, lines
beginning with //, lines with too few or too many items, records spread over
lines), bytes that are not code page 932, files the editor cannot start on.
Warnings: records and reference table entries that the editor&apos;s window shows
differently from what the file holds.

  --format=text    FILE:LINE:COL: error|warning: message [code] (the default)
  --format=json    one JSON document
  --format=github  GitHub Actions annotations (::error file=...::message)
  --json           the same as --format=json
  -h, --help       show this help and exit
  --version        show the version and exit

Exit status: 0 nothing found, 1 warnings only, 2 errors in the data, 64 a
wrong command line.
</source>
        <translation>使い方: skill-npc-check [--format=text|json|github] [--json] [パス]...
各パスのモンスタースキルデータベースを、エディタと同じ規則で調べます。パスは
skill_npc_db.txt、skillnametable.dat、mob_stat_db.txt のあるフォルダか、
そのどれかのファイル (そのフォルダを調べます) です。同じフォルダは一度だけ
調べます。パスを省略すると現在のフォルダを調べます。
エラー: 項目がレコードにならない行 (空白行、//で始まる行、項目が少なすぎる行
や多すぎる行、複数の行にまたがるレコード)、コードページ 932 でないバイト列、
エディタが起動できないファイル。
警告: エディタの画面がファイルの内容と違って表示するレコードと参照テーブルの行。

  --format=text    ファイル:行:桁: error|warning: メッセージ [コード] (既定)
  --format=json    JSON の文書ひとつ
  --format=github  GitHub Actions の注釈 (::error file=...::メッセージ)
  --json           --format=json と同じ
  -h, --help       この説明を表示して終了する
  --version        版を表示して終了する

終了状態: 0 指摘なし、1 警告だけ、2 データにエラーがある、64 コマンド行の誤り。
</translation>
    </message>
    <message>
        <source>unknown format &quot;%1&quot;; the formats are text, json and github</source>
        <translation>不明な形式「%1」です。形式は text、json、github のいずれかです</translation>
    </message>
    <message>
        <source>%1 needs a format: text, json or github</source>
        <translation>%1 には形式 (text、json、github のいずれか) を指定してください</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a folder nor one of skill_npc_db.txt, skillnametable.dat and mob_stat_db.txt</source>
        <translation>「%1」はフォルダでも、skill_npc_db.txt、skillnametable.dat、mob_stat_db.txt のどれでもありません</translation>
    </message>
    <message>
        <source>unknown argument &quot;%1&quot;</source>
        <translation>不明な引数「%1」です</translation>
    </message>
    <message>
        <source>see skill-npc-check --help</source>
        <translation>skill-npc-check --help を参照してください</translation>
    </message>
    <message>
        <source>%1, line %2, column %3</source>
        <translation>%1 の %2 行目 %3 桁目</translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation>%1 の %2 行目</translation>
    </message>
</context>
</TS>
