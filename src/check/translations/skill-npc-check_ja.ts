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
        <source>%1; the window shows %2, and an update that leaves the field as shown asks before it stores %3 (keeping the stored value is the default)</source>
        <translation>%1。画面には%2が表示されます。この項目を変えずに更新すると、%3を保存する前に確かめます (既定ではレコードの値を残します)</translation>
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
        <source>the line holds %1 items, %2 more than a record&apos;s %3%4; the surplus begins after this comma</source>
        <translation>この行には %1 項目あり、1 レコードの %3 項目より %2 項目多くなっています%4。このカンマのあとが超過した項目です</translation>
    </message>
    <message>
        <source>a record spread over lines %1 to %2%3: %4 of its %5 items are on this line, and a record is one line</source>
        <translation>%1 行目から %2 行目にまたがるレコードです%3。%5 項目のうち %4 項目がこの行にあります。1 レコードは 1 行に書きます</translation>
    </message>
    <message>
        <source>unknown format &quot;%1&quot;; the formats are text, json and github</source>
        <translation>不明な形式「%1」です。形式は text、json、github のいずれかです</translation>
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
        <source>%1, line %2, column %3</source>
        <translation>%1 の %2 行目 %3 桁目</translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation>%1 の %2 行目</translation>
    </message>
    <message>
        <source>Usage: skill-npc-check [OPTION]... [PATH]...
       skill-npc-check --textconv FILE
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
  --fail-on=error  only errors make the exit status 2 (the default)
  --fail-on=warning  warnings make it 1 as well
  --select=CODE,...  report only these codes
  --ignore=CODE,...  do not report these codes
  --fix            mend what is mechanical (line ends to CR LF, UTF-8 to code
                   page 932, blank lines at the end), then check
  --diff           show what --fix would change, without writing
  --textconv FILE  print FILE as UTF-8 with names beside the codes (for git)
  -h, --help       show this help and exit
  --version        show the version and exit

The same settings in .skill-npc-check.ini, in the data folder or the root of
its repository: a [check] section with fail-on, select and ignore.

Exit status: 0 nothing that fails, 1 warnings with --fail-on=warning (with
--diff: something to mend), 2 errors in the data, 64 a wrong command line.
</source>
        <translation>使い方: skill-npc-check [オプション]... [パス]...
        skill-npc-check --textconv ファイル
各パスのモンスタースキルデータベースを、エディタと同じ規則で調べます。パスは
skill_npc_db.txt、skillnametable.dat、mob_stat_db.txt のあるフォルダか、
そのどれかのファイル (そのフォルダを調べます) です。同じフォルダは一度だけ
調べます。パスを省略すると作業フォルダを調べます。
エラー: 項目がレコードにならない行 (空白行、//で始まる行、項目が少なすぎる行
や多すぎる行、複数の行にまたがるレコード)、コードページ 932 でないバイト列、
エディタが起動できないファイル。
警告: エディタの画面がファイルの内容と違って表示するレコードと参照テーブルの行。

  --format=text    ファイル:行:桁: error|warning: メッセージ [コード] (既定)
  --format=json    JSON の文書ひとつ
  --format=github  GitHub Actions の注釈 (::error file=...::メッセージ)
  --json           --format=json と同じ
  --fail-on=error  エラーがあるときだけ終了状態を 2 にする (既定)
  --fail-on=warning  警告があるときも終了状態を 1 にする
  --select=コード,...  このコードの指摘だけを表示する
  --ignore=コード,...  このコードの指摘を表示しない
  --fix            機械的に直せるもの (行末を CR LF に、UTF-8 をコードページ 932
                   に、末尾の空白行) を直してから調べる
  --diff           --fix で変わるところを、書き込まずに表示する
  --textconv ファイル  ファイルを、コードの横に名前を添えて UTF-8 で表示する (git 用)
  -h, --help       この説明を表示して終了する
  --version        版を表示して終了する

同じ設定は、データのフォルダかそのリポジトリの最上位にある .skill-npc-check.ini
にも書けます。[check] の見出しの下に fail-on、select、ignore を書きます。

終了状態: 0 失敗とする指摘なし、1 --fail-on=warning で警告あり (--diff では直す
ところあり)、2 データにエラーがある、64 コマンド行の誤り。
</translation>
    </message>
    <message>
        <source>no monster has the link key &quot;%1&quot;</source>
        <translation>「%1」をリンクキーとするモンスターはいません</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 項目</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 項目</translation>
    </message>
    <message>
        <source>a line beginning with // holds %1%2: there are no comment lines, it is read as items, and a record is %3 items on one line</source>
        <translation>//で始まる行に %1あります%2。コメント行というものはなく、項目として読まれます。1 レコードは 1 行に %3 項目です</translation>
    </message>
    <message>
        <source>the line holds %1, a record holds %2%3</source>
        <translation>この行には %1しかありません。1 レコードは %2 項目です%3</translation>
    </message>
    <message>
        <source>1 error</source>
        <translation>エラー 1 件</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>エラー %1 件</translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation>警告 1 件</translation>
    </message>
    <message>
        <source>%1 warnings</source>
        <translation>警告 %1 件</translation>
    </message>
    <message>
        <source>1 record</source>
        <translation>1 件のレコード</translation>
    </message>
    <message>
        <source>%1 records</source>
        <translation>%1 件のレコード</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>%1; the editor would not start, so no record was checked</source>
        <translation>%1。エディタは起動できないため、レコードは調べていません</translation>
    </message>
    <message>
        <source>no findings in %1</source>
        <translation>%1に指摘はありません</translation>
    </message>
    <message>
        <source>%1, in %2 of %3</source>
        <translation>%1 (%3のうち %2 件)</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 には値を指定してください</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: no such file or folder</source>
        <translation>「%1」というファイルやフォルダはありません</translation>
    </message>
    <message>
        <source>--fail-on takes error or warning, not &quot;%1&quot;</source>
        <translation>--fail-on の値は error か warning です (「%1」は使えません)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a finding code</source>
        <translation>「%1」は指摘のコードではありません</translation>
    </message>
    <message>
        <source>--fix and --diff do not go together</source>
        <translation>--fix と --diff は同時に使えません</translation>
    </message>
    <message>
        <source>--textconv takes one file and no other option</source>
        <translation>--textconv にはファイルをひとつ指定します (ほかに付けられるのは --tables だけです)</translation>
    </message>
    <message>
        <source>%1; see skill-npc-check --help</source>
        <translation>%1。skill-npc-check --help を参照してください</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>ファイルを読めません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a [check] section nor a key = value line</source>
        <translation>「%1」は [check] の見出しでも、キー = 値 の行でもありません</translation>
    </message>
    <message>
        <source>unknown section [%1]; the section is [check]</source>
        <translation>不明な見出し [%1] です。見出しは [check] です</translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot;; the keys are fail-on, select and ignore</source>
        <translation>不明なキー「%1」です。キーは fail-on、select、ignore です</translation>
    </message>
    <message>
        <source>fail-on takes error or warning, not &quot;%1&quot;</source>
        <translation>fail-on の値は error か warning です (「%1」は使えません)</translation>
    </message>
    <message>
        <source>UTF-8 with a byte order mark to code page 932</source>
        <translation>BOM 付きの UTF-8 をコードページ 932 に</translation>
    </message>
    <message>
        <source>UTF-8 to code page 932</source>
        <translation>UTF-8 をコードページ 932 に</translation>
    </message>
    <message>
        <source>the byte order mark removed</source>
        <translation>BOM を削除</translation>
    </message>
    <message>
        <source>1 line end to CR LF</source>
        <translation>行末 1 か所を CR LF に</translation>
    </message>
    <message>
        <source>%1 line ends to CR LF</source>
        <translation>行末 %1 か所を CR LF に</translation>
    </message>
    <message>
        <source>the blank line at the end (line %1) removed</source>
        <translation>末尾の空白行 (%1 行目) を削除</translation>
    </message>
    <message>
        <source>%1 blank lines at the end (from line %2) removed</source>
        <translation>末尾の空白行 %1 行 (%2 行目から) を削除</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>mended: %1</source>
        <translation>修正しました: %1</translation>
    </message>
    <message>
        <source>--fix would mend: %1</source>
        <translation>--fix で修正されます: %1</translation>
    </message>
    <message>
        <source>not mended: the file is UTF-8, and &quot;%1&quot; (U+%2) has no code in code page 932; the file is left as it is</source>
        <translation>修正しません: ファイルは UTF-8 で、「%1」(U+%2) はコードページ 932 にない文字です。ファイルはそのままです</translation>
    </message>
    <message>
        <source>not mended: %1</source>
        <translation>修正できません: %1</translation>
    </message>
    <message>
        <source>not mended: the editor has this folder open (process %1); close it and run --fix again</source>
        <translation>修正できません: エディタがこのフォルダを開いています (プロセス %1)。エディタを閉じてから、もう一度 --fix してください</translation>
    </message>
</context>
</TS>
