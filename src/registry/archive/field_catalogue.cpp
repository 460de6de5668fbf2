/*
 * Gives the built-in properties of the default fields of articles, customers and suppliers:
 * length, kind of value, format, page and colour, each looked up by field number. Each catalogue
 * is written as short texts that Tabella turns into arrays on first use, and it then stays in a
 * function static. A lookup picks a catalogue from its kind, through one of two selectors that
 * fall back differently, and Valore checks the number before indexing. The functions ending in Arc
 * first work out the kind from an archive. The articles' names and the record size classes stand
 * apart from these tables.
 */
#include "registry/archive/field_catalogue.h"

#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"

#include <QStringList>

#include <array>

namespace qo {

namespace {

// Upper bound of the field numbers of every catalogue (articles have the most).
constexpr int NumeroMassimoCatalogo = 95;
using Valori = std::array<int, NumeroMassimoCatalogo + 1>;

// Builds a per-number table from a compact description "value: n, a-b, ...; value: ...";
// numbers not listed take the given value.
Valori Tabella(const char* descrizione, int altri) {
  // In "3: 16-19, 71" the value is 3 and the entries are "16-19" and "71". The first splits at the
  // dash into 16 and 19, so slots 16 to 19 take 3. The second gives a single piece that is both
  // first and last, so only slot 71 does. When a number is listed twice the later group wins.
  Valori v;
  v.fill(altri);
  const QStringList gruppi = QString::fromLatin1(descrizione).split(u';', Qt::SkipEmptyParts);
  for (const QString& gruppo : gruppi) {
    const int dueP = gruppo.indexOf(u':');
    // Base 0 lets the prefix decide, so the colours written as 0x0000FF and the lengths written in
    // decimal go through the same parser. A decimal value must not be given a leading zero, which
    // would make it octal.
    const int valore = gruppo.left(dueP).trimmed().toInt(nullptr, 0);
    for (const QString& voce : gruppo.mid(dueP + 1).split(u',', Qt::SkipEmptyParts)) {
      const QStringList estremi = voce.trimmed().split(u'-');
      const int da = estremi.first().toInt();
      const int a = estremi.last().toInt();
      // The second condition keeps a range that runs too far inside the array. An entry that isn't
      // a number parses as 0 and lands in slot 0, which Valore never reads.
      for (int n = da; n <= a && n <= NumeroMassimoCatalogo; ++n) v[n] = valore;
    }
  }
  return v;
}

// The tables of one catalogue, indexed directly by field number, with slot 0 unused. All arrays
// have the size of the largest catalogue, so in the smaller ones the slots past numeroCampi are
// spare. The member order matters, because the catalogues are initialised by position and all five
// tables have the same type: two swapped tables would still compile.
struct Catalogo {
  int numeroCampi;
  Valori lunghezza, tipo, formato, pagina, colore;
};

// The static is built by the first call and the same object is returned afterwards, so the texts
// are parsed once. The five Tabella calls follow the order length, kind, format, page, colour.
// Field 42, for example, gets length 5, kind 1, format 0 (not listed there), page 3 and colour
// 0x800080.
const Catalogo& CatalogoArticoli() {
  static const Catalogo c{
      95,
      Tabella("0: 79; 1: 20, 54, 59, 83; 2: 13; 3: 16-19, 71; 4: 5, 15, 43-44, 50, 72; 5: 42;"
              "7: 48, 51, 62, 65-67; 8: 57, 81, 85, 88;"
              "9: 4, 6-10, 12, 21-22, 27-32, 34, 36-37, 40-41, 47, 49, 52-53, 60, 68-69, 73-78, "
              "80, 84, 89-95; 10: 24-26, 38-39, 56, 63; 15: 1-2, 11, 14, 33, 35, 58, 61, 82, 86;"
              "21: 70; 60: 3, 23, 45-46, 55, 64, 87",
              0),
      Tabella("1: 5-10, 12-13, 15-19, 21-22, 27-37, 40-44, 47-49, 52-53, 60, 62, 65-69, 80, "
              "84-85; 2: 24-26, 38-39",
              0),
      Tabella("1: 1, 14, 54, 59, 86-88; 10: 5, 12, 15, 21-22, 27, 32, 34, 37, 40, 43-44, 47-49, "
              "62, 65-68; 12: 6-10, 28-31, 33, 35-36, 41, 52, 60, 80, 84; 26: 53, 69",
              0),
      Tabella("1: 6-10, 36, 80; 2: 23-31, 41, 60-61, 84; 3: 5, 13, 20, 42, 48, 50-51, 63, 71;"
              "4: 4, 12, 21-22, 40, 47, 49, 62, 65-69, 95; 5: 11, 15-19, 37, 43-44, 70, 81",
              0),
      Tabella("0x0000FF: 1, 22, 28, 86; 0x800000: 3, 5; 0xFF0000: 6-10, 36, 61, 80, 87-88;"
              "0x008000: 11, 37, 81; 0x800080: 12, 42, 63; 0x4080FF: 16-19;"
              "0x000080: 29-31, 41, 52, 60, 84; 0xFF00FF: 43-44, 47, 49, 68",
              0)};
  return c;
}

// Built like the articles' catalogue, with numbers that end at 76. Field 16 reads as length 10,
// kind 2, format 0, page 3 and colour 0xFF0000. The group for value 0 has no effect of its own,
// since unlisted numbers also take 0.
const Catalogo& CatalogoClienti() {
  static const Catalogo c{
      76,
      Tabella("0: 62, 64; 1: 21, 28, 48-49, 54-55, 57, 61, 69-70; 2: 5, 50, 65;"
              "3: 20, 22-24, 45, 60; 4: 46, 66; 5: 6-8, 34-35, 38-39, 43-44, 47; 7: 53, 67;"
              "8: 13, 32, 68; 9: 19; 10: 14, 16-18, 31, 36, 41, 51, 63, 72, 75-76; 11: 9;"
              "12: 11-12, 15; 15: 56; 16: 10; 17: 52; 32: 59; 45: 1-4, 25-27, 33, 37, 71, 73;"
              "60: 29-30, 42, 58; 75: 40; 300: 74",
              0),
      Tabella("1: 8, 11-15, 17-19, 21-24, 32, 38-39, 41, 43-44, 47, 63, 67; 2: 16, 72, 75-76", 0),
      Tabella("1: 4-5, 10, 28, 48-50, 55, 57, 61, 69-70, 73; 10: 13, 38-39, 43-44, 47;"
              "12: 11-12, 14-15, 17-18, 41, 63",
              0),
      Tabella("1: 1-7, 25-27, 65; 2: 9-10, 30, 58; 3: 11-18, 41, 63; 4: 19, 33-35, 37, 66;"
              "5: 20-24, 38-39, 47; 6: 74-76",
              0),
      Tabella("0x800000: 1-2, 11-12, 15, 25-27, 41, 63; 0x000080: 4, 10, 17;"
              "0xFF0000: 9, 13, 16, 21, 30; 0x0000FF: 14, 20, 49, 53, 58, 67, 69-70;"
              "0xFF00FF: 19, 38-39, 47; 0x008000: 22-24; 0x800080: 33-35; 0x4080FF: 37, 66",
              0)};
  return c;
}

// Suppliers stop at 56, and the same number need not mean the same values as for customers: field
// 20 has length 2 here and 3 there. A change to one catalogue therefore has to be weighed
// separately for the other.
const Catalogo& CatalogoFornitori() {
  static const Catalogo c{
      56,
      Tabella("0: 44-45, 47; 1: 21, 23, 41, 46; 2: 5, 20, 36, 50; 3: 35, 38-40, 51; 4: 53;"
              "5: 6-8, 33-34, 37; 7: 48; 8: 13, 27, 43; 9: 19; 10: 14, 16-18, 26, 31, 52, 55-56;"
              "11: 9; 12: 11-12, 15, 28; 16: 10; 32: 42; 45: 1-4, 29; 60: 22, 24-25, 32, 49;"
              "75: 30; 300: 54",
              0),
      Tabella("1: 8, 11-15, 17-19, 21, 27, 31, 33-34, 36, 52; 2: 16, 55-56", 0),
      Tabella("1: 4-5, 10, 22-23, 41, 46, 50; 10: 13, 33-34, 36; 12: 11-12, 14-15, 17-18, 31, 52",
              0),
      Tabella("1: 1-7; 2: 9-10, 25, 49; 3: 11-18, 31, 52; 4: 19, 29, 53; 5: 20-21, 38-40;"
              "6: 54-56",
              0),
      Tabella("0x800000: 1-2, 11-12, 15, 31, 52; 0x000080: 4, 10, 17;"
              "0xFF0000: 9, 13, 16, 21, 25; 0x0000FF: 14, 20, 41, 48-49; 0xFF00FF: 19;"
              "0x4080FF: 29, 53; 0x008000: 38-40",
              0)};
  return c;
}

// Lengths, pages and colours: kind 0 articles, 1 customers, every other kind suppliers.
const Catalogo& CatalogoAspetto(int tipoCatalogo) {
  // The fallback differs from that of CatalogoTipo, so for a kind such as 3 the two selectors
  // answer from different catalogues. Field 63 then has length 0, being past the suppliers' 56,
  // although its kind of value and format come from the customers' tables.
  if (tipoCatalogo == 0) return CatalogoArticoli();
  if (tipoCatalogo == 1) return CatalogoClienti();
  return CatalogoFornitori();
}

// Kind of value and format: kind 0 articles, 2 suppliers, every other kind customers.
const Catalogo& CatalogoTipo(int tipoCatalogo) {
  if (tipoCatalogo == 0) return CatalogoArticoli();
  if (tipoCatalogo == 2) return CatalogoFornitori();
  return CatalogoClienti();
}

// A value of a catalogue's table; numbers beyond the catalogue's count take 0 (length 0,
// text, format 0, page 0, black).
int Valore(const Catalogo& c, const Valori Catalogo::*tabella, int numero) {
  // The limit is the catalogue's own count rather than the array size, and the check must come
  // before the indexing because callers pass numbers unchecked. The member pointer lets one
  // function serve all five tables.
  if (numero < 1 || numero > c.numeroCampi) return 0;
  return (c.*tabella)[numero];
}

// The column must be a valid index of NomeColonnaAgg; the callers here pass 1 to 12. A label of
// blanks alone counts as missing and gives the numbered text, while any other label is returned
// untrimmed.
QString EtichettaColonnaAggiuntiva(int colonna) {
  const QString etichetta = NomeColonnaAgg[colonna];
  if (etichetta.trimmed().isEmpty())
    return QStringLiteral("Colonna aggiuntiva dett. ") + QString::number(colonna);
  return etichetta;
}

}  // namespace

// A name's place in the list is its field number, which is why the list opens with an empty entry:
// a name inserted in the middle would shift all those after it. The names hold accented letters
// and are decoded as UTF-8, unlike the plain ASCII descriptions of the tables.
QString NomeCampoArticoloPredefinito(int numero) {
  static const char* const nomi[NumeroMassimoCatalogo + 1] = {
      "",
      "Codice Articolo",
      "Codice a Barre",
      "Descrizione",
      "Unità di Misura",
      "IVA",
      "Prezzo 1",
      "Prezzo 2",
      "Prezzo 3",
      "Prezzo 4",
      "Prezzo 5",
      "Sconti sulle Vendite",
      "Scorta Minima",
      "Consegna Giorni",
      "Cod. Art. Fornitore",
      "Ricarico %",
      "Cat. Merceologica",
      "Categoria A",
      "Categoria B",
      "Categoria C",
      "No Inventario",
      "Quantità Iniziale",
      "Quantità Attuale",
      "Fornitori",
      "Data Ultima Fornitura",
      "Data Penultimo Costo",
      "Data Terzultimo Costo",
      "Quantità Ultima Fornitura",
      "Costo Ultimo",
      "Costo Penultimo",
      "Costo Terzultimo",
      "Costo Medio Storico",
      "Carico Quantità",
      "Carico Valore",
      "Venduto Quantità",
      "Venduto Valore",
      "Prezzo Medio Vendita",
      "Venduto medio giornaliero",
      "Data Prima Vendita",
      "Data Ultima Vendita",
      "Quantità Inventario",
      "Costo Medio Inventario",
      "Pezzi x Confezione",
      "Provvigione Agente %",
      "Provvig. Sub-Agente %",
      "Info",
      "Ultimi Clienti",
      "Quantità Impegnata",
      "Peso Unitario",
      "Quantità in Arrivo",
      "Taglia/Misura",
      "Colore",
      "Costo Medio Attuale",
      "Spese Varie / CONAI",
      "Attivo S/N",
      "Note ...",
      "Scadenza",
      "Colore sfondo",
      "Gruppi per la ricerca",
      "Articolo composto",
      "Costo senza Sconto",
      "Sconti sugli Acquisti",
      "Quantità di default",
      "Lotto di Produzione",
      "Percorso cartella",
      "Rotazione Quantità Mag.",
      "Giacenza media in gg",
      "Rotazione Valore Mag.",
      "Quantità Disponibile",
      "Fattore di Conversione",
      "In promozione dal al",
      "Ricerca Rapida",
      "Tabella Prezzi x Quantità",
      "C1 - ",
      "C2 - ",
      "C3 - ",
      "C4 - ",
      "C5 - ",
      "C6 - ",
      "Descrizione Breve",
      "Prezzo Minimo",
      "Sconto Max in %",
      "Codice Confezione",
      "Esportare su Ecommerce S/N",
      "Costo Commerciale",
      "ID Distinta Base",
      "Codice Art. Cauzione",
      "Cod.Art. Collegati",
      "Ripeti Dati Riga Prec",
      "C7 - ",
      "C8 - ",
      "C9 - ",
      "C10- ",
      "C11- ",
      "C12- ",
      "Unità di Misura x Acquisti",
  };
  if (numero < 1 || numero > NumeroMassimoCatalogo) return QString();
  const QString nome = QString::fromUtf8(nomi[numero]);
  // Field 54 is the one name replaced outright: with production active it depends on
  // ArticoliPadreLotti, otherwise the name in the list stands.
  if (numero == 54 && ProduzioneAttiva())
    return ArticoliPadreLotti > 0 ? QStringLiteral("Articolo Padre S/N")
                                  : QStringLiteral("Prodotto Finito S/N");
  // The twelve additional columns sit in two separate runs of numbers, so each run has its own
  // offset: 73 to 78 give columns 1 to 6, and 89 to 94 give 7 to 12. Field 91 is "C9 - " followed
  // by the label of column 9.
  if (numero >= 73 && numero <= 78) return nome + EtichettaColonnaAggiuntiva(numero - 72);
  if (numero >= 89 && numero <= 94) return nome + EtichettaColonnaAggiuntiva(numero - 82);
  return nome;
}

int NumeroCampiPredefiniti(const RecArchivio* archivio) {
  // These counts must agree with numeroCampi in the catalogues. For other kinds the count is 10,
  // yet the lookups still answer, from the catalogues the selectors fall back to.
  switch (TipoCatalogoCampi(archivio)) {
    case 0:
      return 95;
    case 1:
      return 76;
    case 2:
      return 56;
    default:
      return 10;
  }
}

int LunghezzaCampoPredefinita(int numero, int tipoCatalogo) {
  return Valore(CatalogoAspetto(tipoCatalogo), &Catalogo::lunghezza, numero);
}

int LunghezzaCampoPredefinitaArc(int numero, const RecArchivio* archivio) {
  return LunghezzaCampoPredefinita(numero, TipoCatalogoCampi(archivio));
}

int PaginaCampoPredefinita(int numero, int tipoCatalogo) {
  return Valore(CatalogoAspetto(tipoCatalogo), &Catalogo::pagina, numero);
}

int PaginaCampoPredefinitaArc(int numero, const RecArchivio* archivio) {
  return PaginaCampoPredefinita(numero, TipoCatalogoCampi(archivio));
}

int ColoreCampoPredefinito(int numero, int tipoCatalogo) {
  return Valore(CatalogoAspetto(tipoCatalogo), &Catalogo::colore, numero);
}

int ColoreCampoPredefinitoArc(int numero, const RecArchivio* archivio) {
  return ColoreCampoPredefinito(numero, TipoCatalogoCampi(archivio));
}

// All four outputs are always written, with 0 for a number outside the catalogue. For kinds other
// than 0, 1 and 2 they mix two catalogues: with kind 3, field 38 takes kind of value 1 and format
// 10 from customers, but page 5 and colour 0x008000 from suppliers.
void TipoCampoPredefinito(int numero, int tipoCatalogo, int& tipoValore, int& pagina, int& colore,
                          int& formato) {
  tipoValore = Valore(CatalogoTipo(tipoCatalogo), &Catalogo::tipo, numero);
  formato = Valore(CatalogoTipo(tipoCatalogo), &Catalogo::formato, numero);
  pagina = PaginaCampoPredefinita(numero, tipoCatalogo);
  colore = ColoreCampoPredefinito(numero, tipoCatalogo);
}

int ClasseDimensioneRecord(int lunghezza) {
  struct Soglia {
    int massimo;
    int classe;
  };
  // The limits must stay in ascending order, because the loop takes the first one that is large
  // enough. A length of 128 passes over 100 and stops at 130, giving class 3. The class numbers
  // themselves jump from 7 to 101 after length 254.
  static constexpr Soglia soglie[] = {
      {27, 0},     {32, 8},     {50, 1},     {100, 2},     {130, 3},     {160, 4},
      {190, 5},    {220, 6},    {254, 7},    {384, 101},   {508, 102},   {638, 103},
      {762, 104},  {892, 105},  {1016, 106}, {1524, 107},  {2032, 108},  {3048, 109},
      {4064, 110}, {5588, 111}, {7620, 112}, {10160, 113}, {12700, 114},
  };
  // A length of zero or less shares class 115 with lengths above 12700.
  if (lunghezza <= 0) return 115;
  for (const Soglia& s : soglie)
    if (lunghezza <= s.massimo) return s.classe;
  return 115;
}

}  // namespace qo
