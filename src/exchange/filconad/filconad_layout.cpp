/*
 * Builds, edits, saves and loads record layouts: lists of rows that each place one field at a
 * position and length, for the header, detail and totals records. The field tables become a
 * catalogue whose entries fill new rows, and CalcolaPosizioni then turns the lengths into start
 * and end positions. A row is tied to its field only by the number that opens its name, which lets
 * AggiornaNomiCampi renew the names after loading. On disk a layout is plain text with one cell
 * per line and marker lines closing each section, so RigheFileTracciato and LeggiRigheTracciato
 * must agree on the order of lines.
 */
#include "exchange/filconad/filconad_layout.h"

#include "documents/types/document_type_parameters.h"
#include "foundation/files/io_checks.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <algorithm>

namespace qo {

namespace {

// One catalogue field as the tables below give it.
struct FcdCampo {
  // Detail fields count from 0 and header fields from 300. The number also gives the place in the
  // catalogue, so a table must stay in order without gaps.
  int numero;
  const char* nome;
  const char* specifica;  // Lunghezza|Tipo Dato|Arr/Trasf|Allinea|Riempi con|Default|...|Note
};

// Closes the opening settings, each row and each block in the file. The reader looks for this
// exact text, so changing it would make it run past the sections of files already saved.
const QString FcdMarcatore = QStringLiteral("ScNfilVx9Ukj");

// Header fields 300..348 and 382..396 (349..381 are the additional data).
const FcdCampo FcdCampiTestata[] = {
    {300, "Filler - Vuoto - Blank", "P|A||3"},
    {301, "Tipo Record", "2|A||||01"},
    {302, "Numero Progressivo", "5|N||3|0"},
    {303, "Numero Documento", "6|A||3|0"},
    {304, "Data Documento (AAMMGG)", "6|D|6"},
    {305, "Rif. Numero DdT", "6|A||3|0"},
    {306, "Rif. Data DdT (AAMMGG)", "6|D|6"},
    {307, "Codice Fornitore", "15|A||3"},
    {308, "Tipo codice del fornitore \"\"", "1|A"},
    {309, "Codice cliente", "15|A||3"},
    {310, "Codice cooperativa", "15|A||3"},
    {311, "Codice Punto Vendita", "15|A||3"},
    {312, "Tipo codice socio \"\"", "1|A"},
    {313, "Tipo doc. (Note di Cred,Fattura,DdT)", "1|A||||N,F"},
    {314, "Codice divisa\t= \"EUR\"", "3|A||3||EUR"},
    {315, "Costante", "P|A||3|||||Inserire il valore costante nella colonna default"},
    {316, "Totale Documento", "13|N|2|3|0"},
    {317, "TOTALE imponibile", "13|N|2|3|0"},
    {318, "TOTALE imposta", "13|N|2|3|0"},
    {319, "TOTALE Sconto", "13|N|2|3|0"},
    {320, "TOTALE IVA esente", "13|N|2|3|0"},
    {321, "Aliquota IVA 1", "3|A||3|0"},
    {322, "Codice IVA 1", "3|A||3|0"},
    {323, "Totale imponibile 1", "9|N|2|3|0"},
    {324, "Totale imposta 1", "9|N|2|3|0"},
    {325, "Aliquota IVA 2", "3|A||3|0"},
    {326, "Codice IVA 2", "3|A||3|0"},
    {327, "Totale imponibile 2", "9|N|2|3|0"},
    {328, "Totale imposta 2", "9|N|2|3|0"},
    {329, "Aliquota IVA 3", "3|A||3|0"},
    {330, "Codice IVA 3", "3|A||3|0"},
    {331, "Totale imponibile 3", "9|N|2|3|0"},
    {332, "Totale imposta 3", "9|N|2|3|0"},
    {333, "Aliquota IVA 4", "3|A||3|0"},
    {334, "Codice IVA 4", "3|A||3|0"},
    {335, "Totale imponibile 4", "9|N|2|3|0"},
    {336, "Totale imposta 4", "9|N|2|3|0"},
    {337, "Sconto cumulativo %", "7|N|1|3|0"},
    {338, "Totale Numero Colli", "7|N|2|3|0"},
    {339, "TOTALE Lordo", "13|N|2|3|0"},
    {340, "TOTALE Netto", "13|N|2|3|0"},
    {341, "TOTALE Merce", "13|N|2|3|0"},
    {342, "Totale Peso", "13|N|2|3|0"},
    {343, "Quantità Totale", "13|N|2|3|0"},
    {344, "Acconti a detrarre", "13|N|2|3|0"},
    {345, "Totale Omaggio", "13|N|2|3|0"},
    {346, "Totale con Split Payment", "13|N|2|3|0"},
    {347, "TOTALE Netto IVA compresa", "13|N|2|3|0"},
    {348, "TOTALE doc. senza  IVA esente", "13|N|2|3|0"},
    {382, "N.Progressivo a richiesta", "5|N||3|0"},
    {383, "Data Consegna/Reg. (AAMMGG)", "6|D|6"},
    {384, "Nome Destinatario", "30|A||1"},
    {385, "Cont. Nome Destinatario", "30|A||1"},
    {386, "Indirizzo Destinatario", "30|A||1"},
    {387, "CAP/Città/Pr Destinatario", "30|A||1"},
    {388, "CAP Destinatario", "5|A||1"},
    {389, "Città Destinatario", "30|A||1"},
    {390, "Provincia Destinatario", "2|A||1"},
    {391, "Nome Dest. Merce", "30|A||1"},
    {392, "Indirizzo Dest. Merce", "30|A||1"},
    {393, "Città Dest. Merce", "30|A||1"},
    {394, "Nome Documento", "15|A||1"},
    {395, "Partita IVA", "11|A||1"},
    {396, "Codice Fiscale", "16|A||1"},
};

// Each entry stands at the position equal to its number, which InizializzaTracciati and
// AggiornaNomiCampi rely on when they index the detail list directly.
const FcdCampo FcdCampiDettaglio[] = {
    {0, "Filler - Vuoto - Blank", "P|A||3"},
    {1, "Tipo Record", "2|A||||02"},
    {2, "Numero Progressivo", "5|N||3|0"},
    {3, "Codice Articolo", "15|A||3"},
    {4, "Descrizione Articolo", "30|A||1"},
    {5, "Unità di Misura", "2|A||3"},
    {6, "Quantità", "7|N|2|3|0"},
    {7, "Prezzo Scontato", "9|N|3|3|0"},
    {8, "Importo Totale", "9|N|3|3|0"},
    {9, "Numero Pezzi x Confezione", "4|N||3|0"},
    {10, "Tipo IVA (Esente,Soggetto)", "1|A||||1,"},
    {11, "Aliquota IVA", "2|A||3"},
    {12, "Tipo Movimento (Accrediti,Omaggio,Vendita)", "1|A||||2,6,1"},
    {13, "Tipo Cessione (Omaggio,Vendita)", "1|A||||6,1"},
    {14, "Numero Documento(T)", "6|N||3|0"},
    {15, "Codice Listino", "2|A||3"},
    {16, "Tipo Articolo", "1|A"},
    {17, "Tipo Contratto \"\"", "1|A"},
    {18, "Tipo Trattamento \"\"", "1|A"},
    {19, "Costo Trasporto \"\"", "5|N|3|3|0"},
    {20, "Codice Contabile \"\"", "1|A"},
    {21, "Tipo Reso (Note di Cred,Fattura)", "1|A||||1,"},
    {22, "Prezzo Catalogo (da Scontare)", "7|N|3|3|0"},
    {23, "Data Documento (AAMMGG) (T)", "6|D|6"},
    {24, "Codice a Barre", "13|A||3"},
    {25, "Cod. Art. Fornitore", "15|A||3"},
    {26, "Colonna aggiuntiva 1", "|A||3"},
    {27, "Colonna aggiuntiva 2", "|A||3"},
    {28, "Colonna aggiuntiva 3", "|A||3"},
    {29, "Colonna aggiuntiva 4", "|A||3"},
    {30, "Colonna aggiuntiva 5", "|A||3"},
    {31, "Colonna aggiuntiva 6", "|A||3"},
    {32, "Costante", "P|A||3|||||Inserire il valore costante nella colonna default"},
    {33, "N. Colli", "4|N||3|0"},
    {34, "Prezzo Listino 1", "11|N|3|3|0"},
    {35, "Prezzo Listino 2", "11|N|3|3|0"},
    {36, "Prezzo Listino 3", "11|N|3|3|0"},
    {37, "Prezzo Listino 4", "11|N|3|3|0"},
    {38, "Prezzo Listino 5", "11|N|3|3|0"},
    {39, "Descrizione Breve", "|A||3"},
    {40, "Peso Unitario", "9|N|3|3|0"},
    {41, "Taglia/Misura", "|A||3"},
    {42, "Colore", "|A||3"},
    {43, "Spese Varie / CONAI", "9|N|3|3|0"},
    {44, "Scadenza", "|A||3"},
    {45, "Lotto di Produzione", "|A||3"},
    {46, "Codice Confezione", "|A||3"},
    {47, "Tipo Reso (DdT, Q<0)", "1|A||||1,"},
    {48, "Quantità sempre positiva", "7|N|2|3|0"},
    {49, "Colonna aggiuntiva 7", "|A||3"},
    {50, "Colonna aggiuntiva 8", "|A||3"},
    {51, "Colonna aggiuntiva 9", "|A||3"},
    {52, "Colonna aggiuntiva 10", "|A||3"},
    {53, "Colonna aggiuntiva 11", "|A||3"},
    {54, "Colonna aggiuntiva 12", "|A||3"},
    {55, "Progressivo riga", "4|N||3|0"},
};

// Field 3 becomes "03  Codice Articolo" and field 316 "316  Totale Documento". The number must
// stay within the first three characters, where NumeroCampoFilconad reads it back.
QString FcdTesto(int numero, const QString& nome) {
  const QString n = numero >= 300 ? QString::number(numero)
                                  : QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
  return n + QStringLiteral("  ") + nome;
}

// A cell as the file stores it: trimmed and without control characters.
QString FcdCellaFile(const QString& cella) {
  // A cell takes exactly one line of the file, so a line break left inside it would shift the
  // cells that follow.
  return PulisciControlli(cella.trimmed());
}

// Reads an integer line: blank is 0; a text that is no number counts as 0 and is remembered.
int FcdIntero(const QString& riga, bool& errore, QString& errati) {
  const QString t = riga.trimmed();
  if (t.isEmpty()) return 0;
  bool e = false;
  const int n = ConvertiInteroFlag(t, e);
  if (e) {
    // Flag and list add up over several calls, so the caller starts with both clear; "1x" and then
    // "abc" leave "1x, abc" for a single message.
    errore = true;
    if (!errati.isEmpty()) errati += QStringLiteral(", ");
    errati += t;
  }
  return n;
}

}  // namespace

// The titles from "Lunghezza" to "Note" follow the same order as the parts of a field
// specification, which RiportaCampoSuRiga copies across by position.
const QStringList& IntestazioniTracciato() {
  static const QStringList intestazioni = {
      QStringLiteral("Nome Campo"), QStringLiteral("Pos.Iniziale"), QStringLiteral("Pos.Finale"),
      QStringLiteral("Lunghezza"),  QStringLiteral("Tipo Dato"),    QStringLiteral("Arr/Trasf"),
      QStringLiteral("Allinea"),    QStringLiteral("Riempi con"),   QStringLiteral("Default"),
      QStringLiteral("Prefisso"),   QStringLiteral("Suffisso"),     QStringLiteral("Note")};
  return intestazioni;
}

// From "03  Codice Articolo" it takes "03 " and gives 3. A text without a number gives 0, which is
// also the number of the first detail field.
int NumeroCampoFilconad(const QString& nomeCampo) {
  bool ok = false;
  const int n = nomeCampo.left(3).trimmed().toInt(&ok);
  return ok ? n : 0;
}

CatalogoFilconad CatalogoCampiFilconad(const QStringList& nomiDatiAggiuntivi) {
  CatalogoFilconad c;
  QList<CampoCatalogo> testata;
  for (const FcdCampo& f : FcdCampiTestata) {
    // Placing the additional data just before 382 closes the gap between 348 and 382, so a header
    // field always sits at its number less 300: 349 at 49, 382 at 82.
    if (f.numero == 382) {
      // The 33 additional data of the document type: fields 349..381.
      for (int k = 1; k <= 33; ++k) {
        // Names are taken from index 1. A name beyond the list's end leaves the field in place
        // with a blank name, which keeps the later positions right.
        const QString nome =
            k < nomiDatiAggiuntivi.size() ? nomiDatiAggiuntivi.at(k).trimmed() : QString();
        testata.append({FcdTesto(348 + k, nome), QStringLiteral("P|A||3")});
      }
    }
    testata.append({FcdTesto(f.numero, QString::fromUtf8(f.nome)), QString::fromUtf8(f.specifica)});
  }
  for (const FcdCampo& f : FcdCampiDettaglio)
    c.Dettaglio.append(
        {FcdTesto(f.numero, QString::fromUtf8(f.nome)), QString::fromUtf8(f.specifica)});
  // The first three, 300 to 302, are dropped because the detail has its own filler, record type
  // and sequence number. Field 303 lands at position 56, so from there on position and number no
  // longer agree in this list.
  c.Dettaglio.append(testata.mid(3));  // header fields 303..396
  c.Testata = testata;
  c.Totali = testata;
  return c;
}

CatalogoFilconad CaricaCatalogoCampi() {
  QStringList nomi;
  // Index 0 is copied too, only to keep the names at the indexes 1 to 33 that
  // CatalogoCampiFilconad reads.
  for (int k = 0; k <= 33; ++k) nomi.append(NomeDatoAggiuntivo[k]);
  return CatalogoCampiFilconad(nomi);
}

// Gives the place of the last row with a length, counting blank rows before it: lengths 2, blank,
// 5, blank give 3. Rows after that one are not saved, even if they have a name.
int RigheUsateTracciato(const QList<RigaTracciato>& righe) {
  for (qsizetype i = righe.size(); i > 0; --i)
    if (!righe.at(i - 1)[ColLunghezza].trimmed().isEmpty()) return int(i);
  return 0;
}

void RiportaCampoSuRiga(RigaTracciato& riga, const CampoCatalogo& campo, bool soloNome) {
  riga[ColNomeCampo] = campo.Testo;
  if (soloNome) return;
  const QStringList parti = campo.Specifica.split(QLatin1Char('|'));
  // "13|N|2|3|0" sets the length to 13, then type, rounding or transformation, alignment and
  // filling, and clears the four remaining cells, as missing parts count as blank.
  for (int k = 0; k < 9; ++k) {
    const QString parte = k < parti.size() ? parti.at(k) : QString();
    // A part that is just "P" leaves the cell as it was, so a filler or a constant keeps the
    // length already entered.
    if (parte == QStringLiteral("P")) continue;
    riga[ColLunghezza + k] = parte;
  }
}

bool RigaTracciatoVuota(const RigaTracciato& riga) {
  for (const QString& c : riga)
    if (!c.trimmed().isEmpty()) return false;
  return true;
}

void EliminaRigaTracciato(QList<RigaTracciato>& righe, int i) {
  if (i < 0 || i >= righe.size()) return;
  righe.removeAt(i);
  // A blank row at the end makes up for the one removed, so the number of rows stays the same.
  righe.append(RigaTracciato{});
}

void InserisciRigaTracciato(QList<RigaTracciato>& righe, int i) {
  if (i < 0 || i >= righe.size()) return;
  // The last row gives way only if it is blank. With ten rows and the last one filled, a blank is
  // added and then removed, and the insertion makes eleven; with a blank last row the total stays
  // ten.
  if (!RigaTracciatoVuota(righe.last())) righe.append(RigaTracciato{});
  righe.removeLast();
  righe.insert(i, RigaTracciato{});
}

void AzzeraRigaTracciato(RigaTracciato& riga) {
  // The field name and the two positions stay; CalcolaPosizioni blanks the positions the next time
  // it runs, because the row has no length.
  for (int c = ColLunghezza; c <= ColNote; ++c) riga[c].clear();
}

// Joins the lengths in row order with a dash before each: 2, blank, 5 give "-2-5".
QString TestoLunghezzeTracciato(const QList<RigaTracciato>& righe) {
  QString testo;
  for (const RigaTracciato& r : righe)
    if (!r[ColLunghezza].trimmed().isEmpty()) testo += QLatin1Char('-') + r[ColLunghezza].trimmed();
  return testo;
}

// Makes the starting layout from header fields 301 to 314 and detail fields 1 to 23, leaving the
// totals without rows and the options untouched. The catalogue must come from
// CatalogoCampiFilconad, since its entries are taken by position without a check. With the lengths
// of the tables the header record ends at position 97.
void InizializzaTracciati(TracciatoFilconad& tracciato, const CatalogoFilconad& catalogo) {
  tracciato.Testata.clear();
  tracciato.Dettaglio.clear();
  tracciato.Totali.clear();
  for (int n = 301; n <= 314; ++n) {
    RigaTracciato r;
    RiportaCampoSuRiga(r, catalogo.Testata.at(n - 300), false);
    tracciato.Testata.append(r);
  }
  for (int n = 1; n <= 23; ++n) {
    RigaTracciato r;
    RiportaCampoSuRiga(r, catalogo.Dettaglio.at(n), false);
    tracciato.Dettaglio.append(r);
  }
  CalcolaPosizioni(tracciato.Testata);
  CalcolaPosizioni(tracciato.Dettaglio);
}

// Positions count from 1 and include both ends: lengths 2, 5 and 6 give 1-2, 3-7 and 8-13. A row
// whose length is blank, zero, negative or not a number gets no positions and takes no room, so
// the next row starts where it would have.
bool CalcolaPosizioni(QList<RigaTracciato>& righe) {
  int p = 1;
  bool errore = false;
  QString errati;
  for (RigaTracciato& r : righe) {
    const int w = FcdIntero(r[ColLunghezza], errore, errati);
    if (w > 0) {
      r[ColPosIniziale] = QString::number(p);
      r[ColPosFinale] = QString::number(p + w - 1);
      p += w;
    } else {
      r[ColPosIniziale].clear();
      r[ColPosFinale].clear();
    }
  }
  // Reported after the loop, so several bad lengths give one message and the other rows already
  // have their positions. The result is false in that case.
  if (errore) {
    TestoNumeroErrato = errati;
    SegnalaDatiErrati(true, QStringLiteral("Nella colonna Lunghezza"));
  }
  return !errore;
}

void AggiornaNomiCampi(QList<RigaTracciato>& righe, const CatalogoFilconad& catalogo) {
  for (RigaTracciato& r : righe) {
    // A blank row would read as number 0 and turn into the filler field, so it is left alone.
    if (RigaTracciatoVuota(r)) continue;
    const int n = NumeroCampoFilconad(r[ColNomeCampo]);
    if (n < 300) {
      // Only the detail fields themselves (00..55): the header fields that follow them in
      // the detail list go by their own numbers from 300.
      if (n <= 55 && n < catalogo.Dettaglio.size())
        r[ColNomeCampo] = catalogo.Dettaglio.at(n).Testo;
    } else if (n - 300 < catalogo.Testata.size()) {
      r[ColNomeCampo] = catalogo.Testata.at(n - 300).Testo;
    }
  }
}

QStringList RigheFileTracciato(const TracciatoFilconad& t) {
  QStringList righe;
  righe << RigaIntero(t.OpzioneNumerici);
  righe << RigaFlag(t.TestataOk) << RigaFlag(t.DettaglioOk) << RigaFlag(t.TotaliOk)
        << RigaFlag(t.NumeroDdtAlfanumericoOk);
  // These blank lines, like those after each row and block, carry nothing: the reader skips
  // whatever stands there up to the marker.
  for (int i = 0; i < 30; ++i) righe << QString();
  righe << FcdMarcatore;
  for (const QList<RigaTracciato>* blocco : {&t.Testata, &t.Dettaglio, &t.Totali}) {
    // Trailing rows without a length are cut off here, and the count written tells the reader how
    // many rows follow.
    const int n = RigheUsateTracciato(*blocco);
    righe << RigaIntero(n);
    // Writing the column count lets the reader step through rows that are wider or narrower than
    // its own.
    righe << QString::number(NumColonneTracciato);
    for (int i = 0; i < n; ++i) {
      for (const QString& cella : blocco->at(i)) righe << FcdCellaFile(cella);
      for (int k = 0; k < NumColonneTracciato / 2; ++k) righe << QString();
      righe << FcdMarcatore;
    }
    for (int k = 0; k < 15; ++k) righe << QString();
    righe << FcdMarcatore;
  }
  return righe;
}

bool SalvaTracciatoPfc(const QString& nomeFile, const TracciatoFilconad& tracciato) {
  if (nomeFile.trimmed().isEmpty()) return false;
  QString errore;
  const bool scritto = platform::SalvaRigheTesto(nomeFile, RigheFileTracciato(tracciato), &errore);
  // The I/O check stands first so that it runs even when the write itself reported failure; either
  // one failing gives the message and false.
  if (!ControllaIOScrittura(QStringLiteral("SalvaIn ") + nomeFile) || !scritto) {
    ErroreTreParti(QStringLiteral("Scrittura su "), nomeFile,
                   errore.isEmpty() ? QString() : QStringLiteral(" (") + errore + QLatin1Char(')'));
    return false;
  }
  return true;
}

// Fills the layout directly as it reads, so even a damaged file replaces what was there, with the
// rows found before the damage. Bad numbers go to errati and an early end to incompleto, kept
// apart so that the caller can give a message for each.
EsitoLetturaTracciato LeggiRigheTracciato(const QStringList& righe, TracciatoFilconad& t,
                                          const CatalogoFilconad& catalogo, QString& errati,
                                          bool& incompleto) {
  errati.clear();
  qsizetype pos = 0;
  bool corto = false;
  // Past the end it hands out blank lines and notes the shortage, so the reading code needs no
  // check at each step: missing numbers become 0 and missing flags false.
  auto prossima = [&]() -> QString {
    if (pos < righe.size()) return righe.at(pos++);
    corto = true;
    return QString();
  };
  // Skips up to and including the marker, reading at most limite lines.
  auto salta = [&](int limite) {
    // The limit stops a lost marker from swallowing the whole file; after that many lines reading
    // goes on from wherever it stands.
    for (int i = 0; i < limite; ++i) {
      if (pos >= righe.size()) {
        corto = true;
        return;
      }
      if (righe.at(pos++) == FcdMarcatore) return;
    }
  };
  bool errore = false;
  t.OpzioneNumerici = FcdIntero(prossima(), errore, errati);
  // Only a line that is exactly "1" sets a flag; a blank or any other text clears it.
  t.TestataOk = prossima() == QStringLiteral("1");
  t.DettaglioOk = prossima() == QStringLiteral("1");
  t.TotaliOk = prossima() == QStringLiteral("1");
  t.NumeroDdtAlfanumericoOk = prossima() == QStringLiteral("1");
  salta(1001);
  for (QList<RigaTracciato>* blocco : {&t.Testata, &t.Dettaglio, &t.Totali}) {
    blocco->clear();
    // A negative count is taken as 0, so the block stays empty without being marked as an error.
    const int n = std::max(FcdIntero(prossima(), errore, errati), 0);
    const int colonne = std::max(FcdIntero(prossima(), errore, errati), 0);
    // Stopping at the end of the file keeps an inflated count from adding endless blank rows; the
    // row in which the lines ran out is still kept.
    for (int i = 0; i < n && !corto; ++i) {
      RigaTracciato r;
      for (int c = 0; c < colonne; ++c) {
        const QString cella = prossima();
        // Cells beyond the known columns are read but dropped, to keep the place in the file; with
        // fewer columns the remaining cells stay blank.
        if (c < NumColonneTracciato) r[c] = cella;
      }
      blocco->append(r);
      salta(1001);
    }
    // Goes past the blank lines to the marker that closes the block, so that the next line read is
    // the row count of the following one.
    salta(1001);
    AggiornaNomiCampi(*blocco, catalogo);
  }
  incompleto = corto;
  return errore || corto ? EsitoLetturaTracciato::Danneggiato : EsitoLetturaTracciato::Letto;
}

bool CaricaTracciatoPfc(const QString& nomeFile, TracciatoFilconad& tracciato,
                        const CatalogoFilconad& catalogo, EsitoLetturaTracciato* esito) {
  // Set before anything can fail, so an early return leaves the caller with "not read" rather than
  // an old value.
  if (esito) *esito = EsitoLetturaTracciato::NonLetto;
  if (nomeFile.trimmed().isEmpty()) return false;
  QStringList righe;
  const bool letto = platform::LeggiRigheTesto(nomeFile, righe);
  if (!ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + nomeFile) || !letto) return false;
  QString errati;
  bool incompleto = false;
  const EsitoLetturaTracciato e =
      LeggiRigheTracciato(righe, tracciato, catalogo, errati, incompleto);
  if (!errati.isEmpty()) {
    TestoNumeroErrato = errati;
    SegnalaDatiErrati(true, nomeFile);
  }
  if (incompleto)
    ErroreTreParti(QStringLiteral("File Tracciato Record incompleto: "), nomeFile,
                   QStringLiteral(" (il file termina prima della fine dei record)"));
  if (esito) *esito = e;
  // True means that the file was read, not that it was whole: a damaged one also ends here, and
  // only esito tells the two apart. Positions are those stored in the file, as nothing here
  // recalculates them.
  return true;
}

// Blank or non-numeric text gives 0 without a message, unlike FcdIntero, which remembers the bad
// text for the user.
int InteroCellaTracciato(const QString& testo) {
  bool ok = false;
  const int n = testo.trimmed().toInt(&ok);
  return ok ? n : 0;
}

}  // namespace qo
