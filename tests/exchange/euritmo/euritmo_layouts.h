/*
 * Holds a fixed-width layout for each EURITMO record the tests read, and cuts a message file into
 * named fields by them. LeggiMessaggio splits the file into lines, looks up each line's layout in
 * TracciatiEuritmo by message name and three-letter tag, and returns one RecordLetto per line in
 * file order. It reports trouble through non-fatal GoogleTest checks, so it must be called from a
 * running test, and it goes on after a failure. Tests usually compare the sequence given by Tag
 * first and then read fields by position in the vector and by name.
 */
#pragma once

// The record layouts of the EURITMO messages as the format's tables give them (position,
// width, form, name), and a reader that cuts a record into its named fields. The tests read
// the files written with this reader, never with the program's own tables.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace qo::test {

// One field of a record. Positions count from 1 and the fields of a record follow one another
// without gaps: a field at 4 with width 35 covers 4 to 38, so the next starts at 39. A stretch
// without meaning still needs its own entry, with form 'B'.
struct CampoTracciato {
  int pos;
  int lung;
  // LeggiMessaggio acts only on 'B', whose content must be blank. Fields of the other forms are
  // stored alike, constants included, and it is up to the tests to compare their values.
  char forma;  // 'K' constant, 'A' text, 'Z', 'N', 'U', 'S' numbers, 'B' blank
  // The key under which the field is stored, so it must be unique within its record: a second
  // field of the same name would replace the first. That is why repeated units are called unita,
  // unita2, unita3. Blank fields have an empty name because they are not stored.
  const char* nome;
};

// The layout of one record type. The same tag can differ between messages, as NAD does, so the tag
// alone does not identify a layout.
struct TracciatoRecord {
  // Compared whole with the message name, one space and the tag, so the spacing and the capitals
  // matter.
  const char* chiave;  // message and tag, as "INVOIC BGM"
  // The width in bytes without the CR LF; it must be equal to the end of the last field.
  int lunghezza;
  // In ascending order of position, since the reader checks that each field starts where the one
  // before it ended.
  std::vector<CampoTracciato> campi;
};

// The table is built at the first call and then lives until the program ends, so pointers and
// references to its entries stay valid. Being an inline function, it shares one table among all
// the test files that include it.
inline const std::vector<TracciatoRecord>& TracciatiEuritmo() {
  static const std::vector<TracciatoRecord> t = {
      {"ORDERS BGM",
       171,
       {{1, 3, 'K', "tag"},
        {4, 35, 'A', "mittente"},
        {39, 4, 'A', "qualMittente"},
        {43, 14, 'B', ""},
        {57, 35, 'A', "destinatario"},
        {92, 4, 'A', "qualDestinatario"},
        {96, 14, 'B', ""},
        {110, 6, 'A', "tipo"},
        {116, 35, 'A', "numero"},
        {151, 8, 'Z', "data"},
        {159, 4, 'B', ""},
        {163, 3, 'A', "confCodice"},
        {166, 3, 'A', "confFlag"},
        {169, 3, 'A', "confTipo"}}},
      {"ORDERS NAS",
       564,
       {{1, 3, 'K', "tag"},
        {4, 17, 'A', "id"},
        {21, 3, 'A', "qual"},
        {24, 70, 'A', "ragsoc"},
        {94, 70, 'A', "indirizzo"},
        {164, 35, 'A', "citta"},
        {199, 9, 'A', "prov"},
        {208, 9, 'A', "cap"},
        {217, 3, 'A', "nazione"},
        {220, 345, 'B', ""}}},
      {"ORDERS NAB",
       305,
       {{1, 3, 'K', "tag"},
        {4, 17, 'A', "id"},
        {21, 3, 'A', "qual"},
        {24, 70, 'B', ""},
        {94, 70, 'B', ""},
        {164, 35, 'B', ""},
        {199, 9, 'B', ""},
        {208, 9, 'B', ""},
        {217, 3, 'B', ""},
        {220, 86, 'B', ""}}},
      {"ORDERS NAD",
       305,
       {{1, 3, 'K', "tag"},
        {4, 17, 'A', "id"},
        {21, 3, 'A', "qual"},
        {24, 70, 'A', "nome"},
        {94, 70, 'A', "indirizzo"},
        {164, 35, 'A', "citta"},
        {199, 9, 'A', "prov"},
        {208, 9, 'A', "cap"},
        {217, 3, 'A', "nazione"},
        {220, 86, 'B', ""}}},
      {"ORDERS DTM",
       38,
       {{1, 3, 'K', "tag"},
        {4, 8, 'A', "data"},
        {12, 4, 'A', "ora"},
        {16, 3, 'A', "tipo"},
        {19, 20, 'B', ""}}},
      {"ORDERS LOC",
       237,
       {{1, 3, 'K', "tag"},
        {4, 17, 'A', "id"},
        {21, 3, 'A', "qual"},
        {24, 70, 'A', "nome"},
        {94, 70, 'A', "indirizzo"},
        {164, 35, 'A', "citta"},
        {199, 9, 'A', "prov"},
        {208, 9, 'A', "cap"},
        {217, 3, 'A', "nazione"},
        {220, 15, 'U', "quantita"},
        {235, 3, 'A', "unita"}}},
      {"ORDERS LIN",
       295,
       {{1, 3, 'K', "tag"},
        {4, 6, 'N', "linea"},
        {10, 35, 'A', "barre"},
        {45, 3, 'K', "en"},
        {48, 35, 'B', ""},
        {83, 35, 'A', "codice"},
        {118, 35, 'A', "codForn"},
        {153, 35, 'A', "descrizione"},
        {188, 3, 'B', ""},
        {191, 15, 'U', "quantita"},
        {206, 3, 'A', "unita"},
        {209, 15, 'U', "prezzoNetto"},
        {224, 3, 'K', "aaa"},
        {227, 3, 'A', "unita2"},
        {230, 15, 'U', "pezzi"},
        {245, 51, 'B', ""}}},
      {"ORDERS CNT",
       36,
       {{1, 3, 'K', "tag"}, {4, 15, 'U', "quantita"}, {19, 3, 'A', "unita"}, {22, 15, 'B', ""}}},
      {"DESADV BGM",
       162,
       {{1, 3, 'K', "tag"},
        {4, 35, 'A', "mittente"},
        {39, 4, 'A', "qualMittente"},
        {43, 14, 'B', ""},
        {57, 35, 'A', "destinatario"},
        {92, 4, 'A', "qualDestinatario"},
        {96, 14, 'B', ""},
        {110, 6, 'A', "tipo"},
        {116, 35, 'A', "numero"},
        {151, 8, 'Z', "data"},
        {159, 4, 'B', ""}}},
      {"DESADV DTM",
       44,
       {{1, 3, 'K', "tag"}, {4, 3, 'A', "qual"}, {7, 35, 'A', "data"}, {42, 3, 'K', "formato"}}},
      {"DESADV RFF",
       53,
       {{1, 3, 'K', "tag"},
        {4, 3, 'A', "tipo"},
        {7, 35, 'A', "numero"},
        {42, 8, 'A', "data"},
        {50, 4, 'A', "ora"}}},
      {"DESADV NAD",
       326,
       {{1, 3, 'K', "tag"},
        {4, 3, 'A', "ruolo"},
        {7, 35, 'A', "id"},
        {42, 3, 'A', "qual"},
        {45, 70, 'A', "nome"},
        {115, 70, 'A', "indirizzo"},
        {185, 35, 'A', "citta"},
        {220, 9, 'A', "prov"},
        {229, 9, 'A', "cap"},
        {238, 3, 'A', "nazione"},
        {241, 86, 'B', ""}}},
      {"DESADV LOC",
       237,
       {{1, 3, 'K', "tag"},
        {4, 17, 'A', "id"},
        {21, 3, 'A', "qual"},
        {24, 70, 'A', "nome"},
        {94, 70, 'A', "indirizzo"},
        {164, 35, 'A', "citta"},
        {199, 9, 'A', "prov"},
        {208, 9, 'A', "cap"},
        {217, 3, 'A', "nazione"},
        {220, 15, 'U', "quantita"},
        {235, 3, 'A', "unita"}}},
      {"DESADV LIN",
       235,
       {{1, 3, 'K', "tag"},
        {4, 6, 'N', "linea"},
        {10, 35, 'A', "barre"},
        {45, 3, 'K', "en"},
        {48, 35, 'B', ""},
        {83, 35, 'A', "codice"},
        {118, 35, 'A', "codForn"},
        {153, 35, 'A', "descrizione"},
        {188, 15, 'U', "quantita"},
        {203, 3, 'A', "unita"},
        {206, 15, 'U', "pezzi"},
        {221, 3, 'A', "unita2"},
        {224, 3, 'A', "tipoLinea"},
        {227, 3, 'B', ""},
        {230, 6, 'K', "zeri"}}},
      {"DESADV MOA",
       27,
       {{1, 3, 'K', "tag"}, {4, 3, 'K', "qual"}, {7, 18, 'U', "prezzo"}, {25, 3, 'K', "valuta"}}},
      {"DESADV IMB",
       115,
       {{1, 3, 'K', "tag"},
        {4, 6, 'N', "linea"},
        {10, 35, 'A', "barre"},
        {45, 3, 'K', "en"},
        {48, 35, 'A', "lotto"},
        {83, 15, 'U', "quantita"},
        {98, 3, 'A', "unita"},
        {101, 15, 'B', ""}}},
      {"DESADV CCI",
       63,
       {{1, 3, 'K', "tag"},
        {4, 6, 'N', "linea"},
        {10, 10, 'K', "qual"},
        {20, 35, 'A', "scadenza"},
        {55, 9, 'B', ""}}},
      {"DESADV CNT",
       24,
       {{1, 3, 'K', "tag"}, {4, 3, 'K', "qual"}, {7, 15, 'U', "colli"}, {22, 3, 'A', "unita"}}},
      {"INVOIC BGM",
       168,
       {{1, 3, 'K', "tag"},
        {4, 35, 'A', "mittente"},
        {39, 4, 'A', "qualMittente"},
        {43, 14, 'B', ""},
        {57, 35, 'A', "destinatario"},
        {92, 4, 'A', "qualDestinatario"},
        {96, 14, 'B', ""},
        {110, 6, 'A', "tipo"},
        {116, 35, 'A', "numero"},
        {151, 8, 'A', "data"},
        {159, 10, 'B', ""}}},
      {"INVOIC NAS",
       676,
       {{1, 3, 'K', "tag"},        {4, 17, 'A', "id"},          {21, 3, 'A', "qual"},
        {24, 70, 'A', "ragsoc"},   {94, 70, 'A', "indirizzo"},  {164, 35, 'A', "citta"},
        {199, 9, 'A', "prov"},     {208, 9, 'A', "cap"},        {217, 3, 'A', "nazione"},
        {220, 35, 'A', "pivaNaz"}, {255, 35, 'A', "tribunale"}, {290, 35, 'A', "licenza"},
        {325, 35, 'A', "cciaa"},   {360, 35, 'A', "capSoc"},    {395, 35, 'A', "codFisc"},
        {430, 35, 'A', "pivaInt"}, {465, 25, 'A', "telefono"},  {490, 25, 'A', "fax"},
        {515, 25, 'A', "telex"},   {540, 70, 'A', "email"},     {610, 67, 'B', ""}}},
      {"INVOIC NAI",
       324,
       {{1, 3, 'K', "tag"},
        {4, 17, 'A', "piva"},
        {21, 3, 'K', "va"},
        {24, 70, 'A', "nome"},
        {94, 70, 'A', "indirizzo"},
        {164, 35, 'A', "citta"},
        {199, 9, 'A', "prov"},
        {208, 9, 'A', "cap"},
        {217, 3, 'K', "nazione"},
        {220, 35, 'A', "piva2"},
        {255, 35, 'B', ""},
        {290, 35, 'A', "codFisc"}}},
      {"INVOIC FTX", 356, {{1, 3, 'K', "tag"}, {4, 3, 'K', "eur"}, {7, 350, 'A', "note"}}},
      {"INVOIC PAT",
       198,
       {{1, 3, 'K', "tag"},
        {4, 3, 'K', "k10e"},
        {7, 8, 'Z', "scadenza"},
        {15, 3, 'K', "k5"},
        {18, 3, 'B', ""},
        {21, 3, 'K', "kd"},
        {24, 3, 'B', ""},
        {27, 16, 'S', "importo"},
        {43, 3, 'K', "eur"},
        {46, 7, 'B', ""},
        {53, 35, 'A', "condizioni"},
        {88, 5, 'A', "abi"},
        {93, 1, 'K', "t1"},
        {94, 5, 'A', "cab"},
        {99, 1, 'K', "t2"},
        {100, 23, 'A', "conto"},
        {123, 35, 'A', "banca"},
        {158, 35, 'B', ""},
        {193, 3, 'A', "codMezzo"},
        {196, 3, 'A', "mezzo"}}},
      {"INVOIC DET",
       312,
       {{1, 3, 'K', "tag"},         {4, 6, 'N', "linea"},      {10, 9, 'B', ""},
        {19, 35, 'A', "barre"},     {54, 3, 'K', "en"},        {57, 35, 'B', ""},
        {92, 35, 'A', "codice"},    {127, 35, 'A', "codForn"}, {162, 3, 'A', "tipoLinea"},
        {165, 16, 'S', "quantita"}, {181, 3, 'A', "unita"},    {184, 16, 'S', "quantita2"},
        {200, 3, 'A', "unita2"},    {203, 16, 'S', "pezzi"},   {219, 3, 'A', "unita3"},
        {222, 16, 'S', "prezzo"},   {238, 3, 'K', "aaa"},      {241, 3, 'A', "unita4"},
        {244, 22, 'B', ""},         {266, 16, 'S', "importo"}, {282, 3, 'K', "eur"},
        {285, 28, 'B', ""}}},
      {"INVOIC DES", 178, {{1, 3, 'K', "tag"}, {4, 175, 'A', "descrizione"}}},
      {"INVOIC RFN",
       49,
       {{1, 3, 'K', "tag"}, {4, 3, 'A', "tipo"}, {7, 35, 'A', "numero"}, {42, 8, 'Z', "data"}}},
      {"INVOIC TAX",
       67,
       {{1, 3, 'K', "tag"},
        {4, 3, 'K', "vat"},
        {7, 35, 'A', "descrizione"},
        {42, 3, 'A', "categoria"},
        {45, 7, 'U', "aliquota"},
        {52, 16, 'S', "imposta"}}},
      {"INVOIC ALD",
       76,
       {{1, 3, 'K', "tag"},
        {4, 3, 'A', "indicatore"},
        {7, 38, 'B', ""},
        {45, 6, 'K', "td"},
        {51, 16, 'S', "importo"},
        {67, 7, 'U', "percentuale"},
        {74, 3, 'B', ""}}},
      {"INVOIC NAD",
       305,
       {{1, 3, 'K', "tag"},
        {4, 17, 'A', "id"},
        {21, 3, 'A', "qual"},
        {24, 70, 'A', "nome"},
        {94, 70, 'A', "indirizzo"},
        {164, 35, 'A', "citta"},
        {199, 9, 'A', "prov"},
        {208, 9, 'A', "cap"},
        {217, 3, 'A', "nazione"},
        {220, 35, 'A', "rifNumero"},
        {255, 8, 'A', "rifData"},
        {263, 35, 'A', "ordNumero"},
        {298, 8, 'A', "ordData"}}},
      {"INVOIC FTT", 356, {{1, 3, 'K', "tag"}, {4, 3, 'A', "codice"}, {7, 350, 'A', "nota"}}},
      {"INVOIC ALT",
       73,
       {{1, 3, 'K', "tag"},
        {4, 3, 'A', "indicatore"},
        {7, 35, 'A', "descrizione"},
        {42, 3, 'K', "k000"},
        {45, 6, 'A', "codice"},
        {51, 16, 'S', "importo"},
        {67, 7, 'U', "percentuale"}}},
      {"INVOIC IVA",
       83,
       {{1, 3, 'K', "tag"},
        {4, 3, 'K', "vat"},
        {7, 35, 'A', "descrizione"},
        {42, 3, 'A', "categoria"},
        {45, 7, 'U', "aliquota"},
        {52, 16, 'S', "imponibile"},
        {68, 16, 'S', "imposta"}}},
      {"INVOIC TMA",
       233,
       {{1, 3, 'K', "tag"},
        {4, 16, 'S', "totale"},
        {20, 16, 'S', "imposta"},
        {36, 16, 'S', "imponibile"},
        {52, 16, 'S', "merce"},
        {68, 16, 'S', "acconti"},
        {84, 16, 'S', "totaleDoc"},
        {100, 3, 'K', "eur"},
        {103, 96, 'B', ""},
        {199, 19, 'B', ""},
        {218, 16, 'S', "ritenuta"}}},
  };
  // A new record needs only an entry above: the reader finds it by its key and checks its
  // positions and total width each time it reads such a line.
  return t;
}

// One record cut into its named fields (raw, blanks kept).
struct RecordLetto {
  // The first three characters of the line, set even when no layout matches.
  QString tag;
  // The named fields at full width. Blank stretches are left out, and the map is empty for a
  // record without a layout.
  std::map<QString, QString> campi;
  // The field as written, trailing blanks removed (the text fields are left-aligned).
  QString operator[](const char* nome) const {
    // An unknown name is looked up with find and reported, so a misspelt field fails the test
    // instead of passing as an empty value. Grezzo uses at instead, which throws for a name that
    // is not there.
    auto it = campi.find(QString::fromLatin1(nome));
    if (it == campi.end()) {
      ADD_FAILURE() << tag.toStdString() << " has no field " << nome;
      return QString();
    }
    // Works on a copy, so the stored value keeps its blanks for Grezzo. Only blanks at the end go:
    // "0045   " gives "0045", and blanks at the start stay visible to the test.
    QString v = it->second;
    while (v.endsWith(u' ')) v.chop(1);
    return v;
  }
  // The field whole, blanks included.
  QString Grezzo(const char* nome) const { return campi.at(QString::fromLatin1(nome)); }
};

// Reads the records of a message file (Windows-1252, CR LF lines) with the layouts of the
// message ("INVOIC", "DESADV", "ORDERS"): each line must have its layout's exact width, its
// constants and blanks where the layout puts them.
inline std::vector<RecordLetto> LeggiMessaggio(const QByteArray& file, const char* messaggio) {
  // The checks in this function are EXPECT and ADD_FAILURE because the fatal ASSERT forms return
  // without a value and cannot be used in a function that returns a vector.
  std::vector<RecordLetto> esito;
  // An empty file is accepted and gives no records; a test that needs records must check their
  // sequence itself.
  EXPECT_TRUE(file.isEmpty() || file.endsWith("\r\n")) << "the file ends with CR LF";
  QList<QByteArray> righe = file.split('\n');
  // Splitting after the final LF leaves one empty piece, which is not a record. Without this step
  // it would be read as a line with no CR and no tag. An empty file also splits into a single
  // empty piece and ends up with no lines.
  if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
  // Taken by value because the CR is cut off the line below.
  for (QByteArray riga : righe) {
    EXPECT_TRUE(riga.endsWith('\r')) << "line without CR: " << riga.toStdString();
    riga.chop(1);
    const QString tag = QString::fromLatin1(riga.left(3));
    // For an invoice header this gives "INVOIC BGM".
    const QString chiave = QString::fromLatin1(messaggio) + u' ' + tag;
    const TracciatoRecord* tr = nullptr;
    // The keys in the table are all different, so at most one entry matches. The pointer goes into
    // the static table and stays valid after the loop.
    for (const TracciatoRecord& t : TracciatiEuritmo())
      if (chiave == QLatin1String(t.chiave)) tr = &t;
    RecordLetto r;
    r.tag = tag;
    if (tr == nullptr) {
      ADD_FAILURE() << "record " << chiave.toStdString() << " has no layout";
      // The record is kept with its tag and no fields, so it shows up in the sequence given by Tag
      // and the records after it keep their positions.
      esito.push_back(r);
      continue;
    }
    // Compares bytes, not characters: a writer that put out UTF-8 would make a line with an
    // accented letter one byte too long.
    EXPECT_EQ(riga.size(), tr->lunghezza) << chiave.toStdString();
    // The position at which the next field must start, counted from 1.
    int atteso = 1;
    for (const CampoTracciato& c : tr->campi) {
      // This checks the table and not the file: a mistyped position or width would otherwise shift
      // the values without a word. In ORDERS BGM, 1 + 3 gives 4, 4 + 35 gives 39 and 39 + 4 gives
      // 43, each the position of the next field.
      EXPECT_EQ(c.pos, atteso) << chiave.toStdString() << " layout gap";
      atteso = c.pos + c.lung;
      // One byte a character: the file's code page.
      QString v;
      // Positions count from 1 and mid counts from 0, hence the minus one. Each byte becomes the
      // character with the same number, which for ASCII and for 0xA0 and above is the same in
      // Windows-1252. The cast to unsigned keeps bytes above 127 from turning negative where char
      // is signed. On a line that is too short mid gives fewer bytes or none, and the width check
      // above has already reported it.
      for (char b : riga.mid(c.pos - 1, c.lung)) v += QChar(static_cast<unsigned char>(b));
      // A blank stretch is checked here and not stored, so asking for it by name is an error.
      if (c.forma == 'B')
        EXPECT_EQ(v.trimmed(), QString()) << chiave.toStdString() << " at " << c.pos;
      else
        r.campi[QString::fromLatin1(c.nome)] = v;
    }
    // Closes the check on the table: the position after the last field must be one past the
    // declared width. For INVOIC TMA the last field is at 218 with width 16, which gives 234 for a
    // width of 233.
    EXPECT_EQ(atteso, tr->lunghezza + 1) << chiave.toStdString() << " layout total";
    esito.push_back(r);
  }
  return esito;
}

// The tags in file order, repeats included. Joined with blanks they let a test compare the whole
// structure of a message in one line, before it relies on fixed positions.
inline QStringList Tag(const std::vector<RecordLetto>& r) {
  QStringList t;
  for (const RecordLetto& x : r) t << x.tag;
  return t;
}

}  // namespace qo::test
