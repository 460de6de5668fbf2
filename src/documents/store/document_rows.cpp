// The row list of a document (each routine with a form on the current document's rows):
// linking and unlinking nodes, per-row and per-list
// computations, the checks before saving, and the row files (the clipboard of rows).

#include "documents/store/document_records.h"

#include "documents/store/document.h"

#include "documents/store/document_row_services.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/store/document_totals.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/article_codes.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_hooks.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/lookup_tables.h"

#include <cmath>
#include <vector>

namespace qo {

namespace {

const QString FileAppunti = QStringLiteral("Appunti.tmp");

bool VuotoOSoloSpazi(const QString& s) {
  return s.trimmed().isEmpty();
}

// Generation of the electronic invoice in force on the working date: 0 before 1 February
// 2015, 1 from then, 2 from 1 January 2017.
int GenerazioneFatturaElettronica() {
  // Year, month and day in one number compare in date order: 1 February 2015 gives 20150201. The
  // later threshold is tested first, or the earlier one would catch its dates too.
  const int chiave = AnnoLavoro * 10000 + MeseLavoro * 100 + GiornoLavoro;
  if (chiave >= 20170101) return 2;
  if (chiave >= 20150201) return 1;
  return 0;
}

// Links the nodes of v in order as the list of the rows.
void RicollegaRighe(RigheDocumento& righe, const std::vector<ARTC*>& v) {
  righe.Testa = v.empty() ? nullptr : v.front();
  righe.Coda = v.empty() ? nullptr : v.back();
  for (std::size_t i = 0; i < v.size(); ++i) {
    v[i]->Paprec = i > 0 ? v[i - 1] : nullptr;
    v[i]->Pasucc = i + 1 < v.size() ? v[i + 1] : nullptr;
  }
}

}  // namespace

// --- List operations ------------------------------------------------------------------

void InserisciRigaInTesta(RigheDocumento& righe, ARTC* riga) {
  if (riga == nullptr) return;
  riga->Paprec = nullptr;
  riga->Pasucc = righe.Testa;
  if (righe.Testa != nullptr) righe.Testa->Paprec = riga;
  righe.Testa = riga;
  // Only an empty list has no tail; the new row is then both head and tail.
  if (righe.Coda == nullptr) righe.Coda = riga;
}


void AccodaRiga(RigheDocumento& righe, ARTC* riga) {
  if (riga != nullptr) righe.AccodaNodo(riga);
}


// Puts the row just ahead of the tail, which stays the tail: A, B becomes A, riga, B. In an empty
// list the row becomes the only one.
void InserisciPrimaDellUltima(RigheDocumento& righe, ARTC* riga) {
  if (riga == nullptr) return;
  ARTC* ultima = righe.Coda;
  riga->Pasucc = ultima;
  riga->Paprec = nullptr;
  if (ultima == nullptr) {
    righe.Testa = riga;
    righe.Coda = riga;
    return;
  }
  if (ultima->Paprec != nullptr) {
    ultima->Paprec->Pasucc = riga;
    riga->Paprec = ultima->Paprec;
  }
  ultima->Paprec = riga;
  // With a single row in the list the tail was also the head, so the new row takes over as head.
  if (righe.Testa == ultima) righe.Testa = riga;
}


namespace {

// The caller owns the new node until it is linked. The description is set after AzzeraRiga, so
// that the reset can't wipe it.
ARTC* NuovaRigaDescrizione(const QString& testo) {
  ARTC* riga = new ARTC;
  AzzeraRiga(*riga);
  riga->REC.DSCR = testo;
  return riga;
}

}  // namespace

void InserisciRigaDescrizioneInTesta(RigheDocumento& righe, const QString& testo) {
  InserisciRigaInTesta(righe, NuovaRigaDescrizione(testo));
}


void AccodaRigaDescrizione(RigheDocumento& righe, const QString& testo) {
  righe.AccodaNodo(NuovaRigaDescrizione(testo));
}


// The row must belong to righe, or the head and tail would not be put right. Since riga is a
// reference that is read again after Testa and Coda change, pass a separate pointer variable and
// not the list's own head, tail or a node's link. It comes back null, so a loop must take the
// successor beforehand.
void EliminaRiga(RigheDocumento& righe, ARTC*& riga) {
  if (riga == nullptr) return;
  if (riga->Paprec != nullptr) riga->Paprec->Pasucc = riga->Pasucc;
  if (riga->Pasucc != nullptr) riga->Pasucc->Paprec = riga->Paprec;
  if (righe.Testa == riga) righe.Testa = riga->Pasucc;
  if (righe.Coda == riga) righe.Coda = riga->Paprec;
  delete riga;
  riga = nullptr;
}


// Frees from the given node to the end and leaves the caller's pointer null. Only that pointer is
// reset: a tail pointer kept elsewhere must be cleared by its owner.
void LiberaListaRighe(ARTC*& testa) {
  while (testa != nullptr) {
    ARTC* succ = testa->Pasucc;
    delete testa;
    testa = succ;
  }
}


// Counts from the given node onwards, so a node in the middle of a list gives only the rest of it;
// null gives 0.
int ContaNodi(const ARTC* primo) {
  int n = 0;
  for (const ARTC* p = primo; p != nullptr; p = p->Pasucc) ++n;
  return n;
}


int ContaRigheConCodice(const ARTC* primo) {
  int n = 0;
  for (const ARTC* p = primo; p != nullptr; p = p->Pasucc)
    if (!VuotoOSoloSpazi(p->REC.CodArt)) ++n;
  return n;
}

// --- Row kinds ------------------------------------------------------------------------

int TipoRigaVendita(const ARTC* riga) {
  if (riga == nullptr) return 0;
  // Blanks are removed everywhere and case is ignored, so "pv.c. 12" is read as "PV.C.12" and
  // gives 1. The sums of quantities and of additional columns below take only rows of kind 0.
  const QString codice = riga->REC.CodArt.toUpper().remove(QLatin1Char(' '));
  if (codice.startsWith(QStringLiteral("PV.C."))) return 1;
  if (codice.startsWith(QStringLiteral("PV.D."))) return 2;
  if (codice.startsWith(QStringLiteral("RF.N."))) return 3;
  return 0;
}

bool RigaOmaggio(const ARTC* riga) {
  if (!OmaggiOk || riga == nullptr) return false;
  const Rec_DettFatt2v& r = riga->REC;
  // One sign is enough: a first discount within 0.01 of 100, a zero price on a non-zero quantity,
  // or the word in the description. A row with both price and quantity zero, such as a plain
  // description, is not a gift by its price.
  return std::fabs(r.SC1 - 100.0) <= 0.01 || (r.PRZ == 0.0 && r.QTA1 != 0.0) ||
         r.DSCR.toUpper().contains(QStringLiteral("OMAGGIO"));
}

// The same rules on texts not yet stored in a row, with the discount compared to exactly 100 after
// conversion.
bool RigaOmaggioTesto(const QString& descrizione, const QString& sconto1, const QString& quantita,
                      const QString& prezzo) {
  if (!OmaggiOk) return false;
  return ConvertiReale(sconto1, 10) == 100.0 ||
         (ConvertiReale(prezzo, 10) == 0.0 && ConvertiReale(quantita, 10) != 0.0) ||
         descrizione.toUpper().contains(QStringLiteral("OMAGGIO"));
}

// --- Computations -----------------------------------------------------------------------

void CalcolaImportoRiga(ARTC& riga) {
  riga.Importo3 =
      riga.REC.QTA1 * riga.REC.PRZ * FattoreSconti(riga.REC.SC1, riga.REC.SC2, riga.REC.SC_3);
}

namespace {

// b into a, unless a already holds b's characters (the same storage, or both null).
void AssegnaTesto(QString& a, const QString& b) {
  // The null test is needed besides address and size, because a null text and an empty one can
  // agree in both and would otherwise be taken as equal.
  if (a.constData() != b.constData() || a.size() != b.size() || a.isNull() != b.isNull()) a = b;
}

}  // namespace

// Refills a node already in use instead of creating a new one. The links Paprec and Pasucc are not
// touched, so the node keeps its place in its list, while the values worked out for the old row go
// back to zero.
void RinnovaRiga(ARTC& riga, const Rec_DettFatt2v& rec) {
  // Every field of the row and of the node is set below; one added to either is set here too.
  static_assert(sizeof(Rec_DettFatt2v) == 3 * sizeof(QString) + sizeof(TColAggDoc2) + 120,
                "a field of the row is not renewed");
  // The sizes are a guard at compile time: adding a field changes the sum and stops the build
  // until the assignments below and the number here are brought up to date.
  static_assert(sizeof(ARTC) == sizeof(Rec_DettFatt2v) + sizeof(QString) + 88,
                "a field of the node is not renewed");
  Rec_DettFatt2v& r = riga.REC;
  AssegnaTesto(r.CodArt, rec.CodArt);
  AssegnaTesto(r.DSCR, rec.DSCR);
  AssegnaTesto(r.UM3, rec.UM3);
  for (int n = 1; n <= NumColonneAggDoc; ++n) AssegnaTesto(r.ColAgg2[n], rec.ColAgg2[n]);
  r.QTA1 = rec.QTA1;
  r.Ncolli = rec.Ncolli;
  r.PRZ = rec.PRZ;
  r.CstUlt = rec.CstUlt;
  r.IVA3 = rec.IVA3;
  r.SC1 = rec.SC1;
  r.SC2 = rec.SC2;
  r.SC_3 = rec.SC_3;
  r.CodProd1 = rec.CodProd1;
  r.CodProd2 = rec.CodProd2;
  r.CodProd3 = rec.CodProd3;
  r.CodProd0 = rec.CodProd0;
  r.nRecDbase = rec.nRecDbase;
  r.Numero = rec.Numero;
  r.Larghezza = rec.Larghezza;
  r.Altezza3 = rec.Altezza3;
  r.Profondita = rec.Profondita;
  r.RecInz3 = rec.RecInz3;
  riga.PArtc3 = nullptr;
  riga.GenerazioneArtc3 = 0;
  riga.ArtcRaggrOk = false;
  riga.Importo3 = 0.0;
  riga.Peso3 = 0.0;
  riga.SpVarie3 = 0.0;
  riga.QtaReale = 0.0;
  riga.ecAnno = 0;
  riga.ecNdoc = 0;
  riga.Tp = 0;
  riga.Note_FE.clear();
}

double SommaQuantitaRighe(const RigheDocumento& righe) {
  double somma = 0.0;
  for (const ARTC& r : righe)
    if (TipoRigaVendita(&r) == 0) somma += r.REC.QTA1;
  return somma;
}

double SommaColonnaAggRighe(const RigheDocumento& righe, int n) {
  // Additional columns count from 1, and a number outside 1..NumColonneAggDoc gives 0 instead of
  // reading past the array.
  if (n < 1 || n > NumColonneAggDoc) return 0.0;
  double somma = 0.0;
  for (const ARTC& r : righe)
    if (TipoRigaVendita(&r) == 0) somma += ConvertiReale(r.REC.ColAgg2[n], 17);
  return somma;
}



// Unlike the two sums above, this one takes in the rows of every kind.
double SommaColliRighe(const ARTC* primo) {
  double somma = 0.0;
  for (const ARTC* p = primo; p != nullptr; p = p->Pasucc) somma += p->REC.Ncolli;
  return somma;
}

// With mantieni a reference is kept but made negative: 25 becomes -25. One already negative or
// zero stays as it is, so a second call changes nothing. RecInz3 is cleared in both cases.
void AzzeraRifDistintaRighe(RigheDocumento& righe, bool mantieni) {
  for (ARTC& r : righe) {
    if (!mantieni)
      r.REC.nRecDbase = 0;
    else if (r.REC.nRecDbase > 0)
      r.REC.nRecDbase = -r.REC.nRecDbase;
    r.REC.RecInz3 = 0;
  }
}


void AzzeraRaggruppamentoRighe(RigheDocumento& righe) {
  for (ARTC& r : righe) r.ArtcRaggrOk = false;
}



void InvertiQuantitaNotaCredito(RigheDocumento& righe) {
  int negative = 0;
  int positive = 0;
  for (const ARTC& r : righe) {
    // Quantities within 0.001 of zero count as neither sign, so description rows do not make a
    // credit note look mixed.
    if (r.REC.QTA1 < -0.001) ++negative;
    if (r.REC.QTA1 > 0.001) ++positive;
  }
  if (negative > 0 && positive > 0) {
    AvvisaTradotto(
        QStringLiteral("Nella Nota di Credito importata vi sono quantità positive e negative, le "
                       "quantità verranno invertite, controllare il documento dopo "
                       "l'importazione"));
  } else if (negative > 0) {
    // Reached only when no quantity is clearly positive: -3 and -5 become 3 and 5.
    for (ARTC& r : righe) r.REC.QTA1 = -r.REC.QTA1;
  }
}


// With modo 2 the rows without a code come first, with modo 3 those with one; other values leave
// the list alone. Each group keeps its inner order. Rows with a blank description are deleted,
// even with a code, so pointers to rows held by the caller may no longer be valid.
void OrdinaRigheDescrizioni(RigheDocumento& righe, int modo) {
  if (modo != 2 && modo != 3) return;
  std::vector<ARTC*> descrizioni;
  std::vector<ARTC*> codificate;
  ARTC* p = righe.Testa;
  while (p != nullptr) {
    // Read before the node may be deleted. The links stay as they were until RicollegaRighe
    // rewrites them all at the end.
    ARTC* succ = p->Pasucc;
    if (VuotoOSoloSpazi(p->REC.DSCR))
      delete p;
    else if (VuotoOSoloSpazi(p->REC.CodArt))
      descrizioni.push_back(p);
    else
      codificate.push_back(p);
    p = succ;
  }
  std::vector<ARTC*>& prime = modo == 2 ? descrizioni : codificate;
  std::vector<ARTC*>& seconde = modo == 2 ? codificate : descrizioni;
  // The two references name different vectors, so inserting one into the other does not disturb
  // the range being copied.
  prime.insert(prime.end(), seconde.begin(), seconde.end());
  RicollegaRighe(righe, prime);
}

void CodiciSenzaSuffissoRighe(RigheDocumento& righe) {
  for (ARTC& r : righe) {
    QString codice;
    CodiceSenzaSuffisso(r.REC.CodArt, codice);
    r.REC.CodArt = codice;
  }
}


int NumeroColli(const QString& quantita, const QString& perCollo) {
  if (VuotoOSoloSpazi(quantita) && VuotoOSoloSpazi(perCollo)) return 0;
  const double q = ConvertiReale(quantita, CodFormatoQuantita);
  const double c = ConvertiReale(perCollo, CodFormatoQuantita);
  // Avoids a division by zero when the content of a package is missing or zero.
  if (c == 0.0) return 0;
  // Round half to even, then one more package for what is left over.
  int n = static_cast<int>(std::nearbyint(q / c));
  // 10 pieces in packages of 3 round to 3, and 9.99 is more than 9, so there are 4 packages; 11
  // pieces round to 4 at once and nothing is added. The 0.01 keeps a tiny remainder from opening
  // another package.
  if (q - 0.01 > n * c) ++n;
  return n;
}

// With GestioneColli 1 the quantity text itself is returned unchanged, with 2 or 4 the packages
// are worked out by NumeroColli, and with other values the text is "1".
QString TestoColli(int tipo, const QString& quantita, const QString& perCollo) {
  switch (GestioneColli) {
    case 1:
      return quantita;
    case 2:
    case 4: {
      QString testo;
      FormattaNumero(FormatoColonnaColli(tipo), false, testo, NumeroColli(quantita, perCollo));
      return testo;
    }
    default:
      return QStringLiteral("1");
  }
}

QString QuantitaDaColli(const QString& colli, const QString& perCollo, const QString& predefinito) {
  // The default is for blank texts only: 3 packages of 12 give 36, and a typed 0 gives a quantity
  // of 0 and not predefinito.
  if (VuotoOSoloSpazi(colli) || VuotoOSoloSpazi(perCollo)) return predefinito;
  QString testo;
  FormattaNumero(
      CodFormatoQuantita, false, testo,
      ConvertiReale(colli, CodFormatoQuantita) * ConvertiReale(perCollo, CodFormatoQuantita));
  return testo;
}

// --- Checks before saving ---------------------------------------------------------------


bool ControllaIvaZeroRighe(RigheDocumento& righe) {
  if (!AvvisoIvaZeroOk) return true;
  for (ARTC* p = righe.Testa; p != nullptr; p = p->Pasucc) {
    if (VuotoOSoloSpazi(p->REC.DSCR) || p->REC.IVA3 != 0.0) continue;
    // The amount is worked out afresh, since the test below must not rest on an Importo3 left from
    // earlier values. This is why the list is not const.
    CalcolaImportoRiga(*p);
    if (p->Importo3 == 0.0 || CodiceRigaSpeciale(p->REC.CodArt)) continue;
    bool mostra = true;
    AvvisaDisattivabile(TraduciFrase(QStringLiteral("La riga ")) + QLatin1Char('"') + p->REC.DSCR +
                            QLatin1Char('"') +
                            TraduciFrase(QStringLiteral(" ha l'aliquota IVA = 0")),
                        mostra);
    if (!mostra) {
      // Reload first, so that only this setting changes in the saved file.
      LoadDatiSistema();
      AvvisoIvaZeroOk = false;
      SaveDatiSistema();
    }
    return false;
  }
  return true;
}


// Only non-zero rates are checked, and without an articles archive or any table values the check
// passes. It stops at the first rate missing from the table.
bool ControllaTabellaIvaRighe(const RigheDocumento& righe) {
  if (ArchivioArticoli == nullptr) return true;
  const QString valori = ValoriTabellaCampo(*ArchivioArticoli, 5).trimmed();
  if (valori.isEmpty()) return true;
  // The bars at both ends let every value be sought as a whole: "|4|" is not found in "|22|24|",
  // where a plain "4" would be.
  const QString elenco = QLatin1Char('|') + valori + QLatin1Char('|');
  for (const ARTC* p = righe.Testa; p != nullptr; p = p->Pasucc) {
    if (p->REC.IVA3 == 0.0) continue;
    QString codice;
    FormattaNumero(CodFormatoIva, false, codice, p->REC.IVA3);
    codice = codice.trimmed();
    if (elenco.contains(QLatin1Char('|') + codice + QLatin1Char('|'))) continue;
    Avvisa(TraduciFrase(QStringLiteral("Valore IVA [")) + codice +
           TraduciFrase(QStringLiteral("] non presente nella Tabella IVA.")) + QLatin1Char('\n') +
           TraduciFrase(QStringLiteral("Aggiornare la Tabella tramite l'opzione ")) +
           QLatin1Char('"') + QStringLiteral("Tabelle > ") +
           (GenerazioneFatturaElettronica() > 0 ? QStringLiteral("IVA")
                                                : QStringLiteral("Articoli > Aliquote IVA")) +
           QLatin1Char('"'));
    return false;
  }
  return true;
}

// --- Row files ---------------------------------------------------------------------------

QString NomeFileStrRighe(const QString& nomeFile) {
  if (nomeFile.isEmpty()) return nomeFile;
  QString s = nomeFile;
  s[s.size() - 1] = QLatin1Char('w');
  return s;
}


// Returns true also when there is nothing to write; in that case, unless rows are being appended
// to an existing file, any file of that name is removed.
bool SalvaRigheSuFile(const RigheDocumento& righe, const QString& nomeFile, bool accoda) {
  if (nomeFile.isEmpty()) return false;
  // Asking to append to a file that does not exist counts as writing a new one.
  const bool accodaAFileEsistente = accoda && platform::EsisteFile(nomeFile);
  const QString nomeStr = NomeFileStrRighe(nomeFile);
  int scritte = 0;
  bool ok = true;
  const ARTC* prima = righe.Testa;
  // A list of one blank row (the editor's empty row) holds nothing to keep. A lone row with a
  // code, a quantity or a price but no description is data: counting it as nothing lost a
  // suspended sale or load of one such row.
  const bool soloRigaVuota = prima != nullptr && prima->Pasucc == nullptr &&
                             prima->REC.DSCR.isEmpty() && prima->REC.CodArt.trimmed().isEmpty() &&
                             prima->REC.QTA1 == 0.0 && prima->REC.PRZ == 0.0;
  const bool daScrivere = prima != nullptr && !soloRigaVuota;
  if (daScrivere) {
    // The rows already in a file being appended to keep their overflow texts in its
    // strings file: only a file written anew starts with a new strings file.
    if (!accodaAFileEsistente) CancellaFileSeEsiste(nomeStr);
    platform::FileDati file;
    if (file.Apri(nomeFile, accodaAFileEsistente ? platform::FileDati::Modo::LetturaScrittura
                                                 : platform::FileDati::Modo::Crea)) {
      // Records are numbered from 0, so the present count is the number of the first one to add: a
      // file of 5 rows continues at 5.
      qint64 n = accodaAFileEsistente ? NumeroRecord(file, DimRecDettaglioDoc) : 0;
      for (const ARTC* p = prima; p != nullptr; p = p->Pasucc) {
        FileRec_DettFatt2v rec;
        // Works on a copy, so that clearing RecInz3 does not reach the row in the list.
        rec.REC_F = p->REC;
        // The row's chain belongs to the store it came from: here it gets a new one, so
        // that it never overwrites the texts of a row written before it.
        rec.REC_F.RecInz3 = 0;
        if (!ScriviDettaglioRec(file, n, rec, nomeStr)) {
          ok = false;
          break;
        }
        ++n;
        ++scritte;
      }
      // Chiudi stands first so that the file is closed even after a failed write; a failure of
      // either makes the result false.
      ok = file.Chiudi() && ok;
    } else {
      ok = false;
    }
  }
  // A file written with no row is removed; one being appended to keeps its rows.
  if (scritte == 0 && !accodaAFileEsistente) CancellaFileSeEsiste(nomeFile);
  return ok;
}


// The rows are added after those already in righe, which is not emptied first. A record that can't
// be read ends the loading; the rows read until then stay and the result is still true.
bool CaricaRigheDaFile(RigheDocumento& righe, const QString& nomeFile) {
  if (nomeFile.isEmpty() || !platform::EsisteFile(nomeFile)) return false;
  platform::FileDati file;
  if (!file.Apri(nomeFile, platform::FileDati::Modo::Lettura)) return false;
  const QString nomeStr = NomeFileStrRighe(nomeFile);
  const bool mantieniDistinta = DistintaBaseDocumentiOk && DuplicaDistintaBaseOk;
  const qint64 totale = NumeroRecord(file, DimRecDettaglioDoc);
  for (qint64 n = 0; n < totale; ++n) {
    FileRec_DettFatt2v rec;
    if (!LeggiDettaglioDoc(file, n, nomeStr, rec)) break;
    ARTC* riga = new ARTC;
    riga->REC = rec.REC_F;
    // The references to nRecDbase are kept only when both settings are on. RecInz3 is always
    // cleared, since it points into the strings file of the rows just read and not into the store
    // the row goes to next.
    if (!mantieniDistinta) riga->REC.nRecDbase = 0;
    riga->REC.RecInz3 = 0;
    righe.AccodaNodo(riga);
  }
  return true;
}

QString NomeFileAppunti() {
  return PercorsoFileTmp(FileAppunti);
}

}  // namespace qo
