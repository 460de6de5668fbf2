#include "einvoice/export_lists.h"

#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_types.h"
#include "einvoice/document_einvoice.h"
#include "foundation/files/file_names.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/values/field_queries.h"
#include "registry/values/preset_values.h"

#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

namespace qo {

namespace {

// Empty lines before the marker of each section.
constexpr int VuotiTestata = 90;
constexpr int VuotiDatiFE = 120;
constexpr int VuotiSezione = 30;

// Standard field numbers of the counterpart registries that the reader compares.
constexpr int CampoAnagraficaNome1 = 1;
constexpr int CampoAnagraficaPartitaIva = 9;
constexpr int CampoAnagraficaCodiceFiscale = 10;

// A value of a line: a text, a real number, a whole number of any width, or a flag.
struct Spunta {
  bool* v;
};
using Valore =
    std::variant<QString*, double*, float*, std::int32_t*, std::uint16_t*, std::uint8_t*, Spunta>;

// The header's lines in their order; the last one, DataUltmMod, is written apart.
std::vector<Valore> CampiTestata(Rec_TestFatt2v& t) {
  std::vector<Valore> c = {
      &t.DestFattNom1, &t.DestFattNom2, &t.DestMercNom, &t.DestFattInd, &t.DestFattCit,
      &t.DestMercInd, &t.DestMercCit, &t.NUM_FATT, &t.NomeDoc, &t.NumDoc, &t.DGG, &t.DMM,
      &t.DAA, &t.IncG, &t.IncM, &t.IncA, &t.TipoIncasso, &t.ImpIncasso, &t.SPEBOLLI,
      &t.SPEVARIE, &t.TrasportoDoc, &t.TotTrasportoDoc, &t.ScontoPerc1, &t.ScontoForf3,
      &t.IVAVARIE, &t.IVATRASP, &t.SCONTO2PERC, &t.SCONTO3PERC};
  for (std::size_t i = 1; i <= NumLineeIvaDoc; ++i) {
    c.push_back(&t.TOTALI_IMP[i]);
    c.push_back(&t.ALQ_IVA[i]);
  }
  for (double* v : {&t.TOT_IMPONIBILE, &t.TOT_NON_SOGG, &t.TOT_IMPOSTA, &t.TOT_SCONTOF,
                    &t.TOT_FATTURA, &t.TotaleMerce})
    c.push_back(v);
  for (std::size_t i = 1; i <= NumDomandeDoc; ++i) {
    c.push_back(&t.DOMANDE3[i]);
    c.push_back(&t.RISPOSTE3[i]);
  }
  const std::vector<Valore> resto = {&t.NOMECLIFATT,
                                     &t.COPASC9,
                                     &t.ALFN_FATT2,
                                     &t.CodCli1,
                                     &t.CodCli2,
                                     &t.CodCli3,
                                     &t.Prov,
                                     &t.Cap,
                                     &t.Zona,
                                     Spunta{&t.NuovoCli},
                                     &t.Listino,
                                     &t.StampatoDoc3,
                                     Spunta{&t.TrasfIncass},
                                     &t.ScaricatoMag,
                                     Spunta{&t.NotaCreditoOk},
                                     &t.PercRitAcc,
                                     &t.TotaleRitAcc,
                                     &t.PercContrb3,
                                     &t.TotaleContrb,
                                     &t.TotalePeso,
                                     &t.TipoDocForn2,
                                     &t.RgG,
                                     &t.RgM,
                                     &t.RgA,
                                     &t.CpG,
                                     &t.CpM,
                                     &t.CpA,
                                     &t.PartitaIva,
                                     &t.CodiceFisc,
                                     &t.TpIvaPerCassa,
                                     &t.TpBloccaTot,
                                     Spunta{&t.FatturaPaOk},
                                     &t.TotaleAcconti,
                                     &t.IvaContrb3,
                                     &t.TipoLavDoc,
                                     &t.NumFaseDoc,
                                     Spunta{&t.FaseDocFineOk},
                                     &t.sRegPnotaDoc2,
                                     &t.sScadDoc,
                                     &t.TotaleOmaggio,
                                     &t.ScontoPercAgg,
                                     Spunta{&t.SplitPaymentOk},
                                     &t.nf_Xml,
                                     &t.PercImpRit,
                                     &t.StatoFE,
                                     &t.sVuotiDoc,
                                     &t.TpContributi_123};
  c.insert(c.end(), resto.begin(), resto.end());
  return c;
}

std::vector<Valore> CampiRiga(Rec_DettFatt2v& r) {
  std::vector<Valore> c = {&r.CodArt,   &r.DSCR,     &r.UM3,      &r.PRZ,       &r.QTA1,
                           &r.Ncolli,   &r.CstUlt,   &r.IVA3,     &r.SC1,       &r.SC2,
                           &r.SC_3,     &r.CodProd1, &r.CodProd2, &r.CodProd3,  &r.CodProd0,
                           &r.nRecDbase, &r.Numero,  &r.Larghezza, &r.Altezza3, &r.Profondita};
  for (std::size_t i = 1; i <= NumColonneAggDoc; ++i) c.push_back(&r.ColAgg2[i]);
  return c;
}

// A text as a line: trimmed and without control characters.
QString TestoRigaLista(const QString& testo) {
  return TogliControlli(testo).trimmed();
}

QString ScriviValore(const Valore& valore) {
  return std::visit(
      [](auto p) -> QString {
        using P = decltype(p);
        if constexpr (std::is_same_v<P, QString*>) {
          return TestoRigaLista(*p);
        } else if constexpr (std::is_same_v<P, double*> || std::is_same_v<P, float*>) {
          return RigaDecimale(static_cast<double>(*p));
        } else if constexpr (std::is_same_v<P, Spunta>) {
          return *p.v ? QStringLiteral("1") : QStringLiteral("0");
        } else {
          return QString::number(static_cast<qint64>(*p));
        }
      },
      valore);
}

void LeggiValore(const Valore& valore, const QString& riga, bool& errore) {
  std::visit(
      [&](auto p) {
        using P = decltype(p);
        if constexpr (std::is_same_v<P, QString*>) {
          *p = riga;
        } else if constexpr (std::is_same_v<P, double*> || std::is_same_v<P, float*>) {
          using T = std::remove_pointer_t<P>;
          *p = static_cast<T>(riga.isEmpty() ? 0.0 : LeggiNumeroEsp(riga, errore));
        } else if constexpr (std::is_same_v<P, Spunta>) {
          *p.v = ConvertiInteroFlag(riga, errore) > 0;
        } else {
          using T = std::remove_pointer_t<P>;
          *p = static_cast<T>(ConvertiInteroFlag(riga, errore));
        }
      },
      valore);
}

void AccodaVuoteEMarcatore(QStringList& righe, int vuote) {
  for (int i = 0; i < vuote; ++i) righe << QString();
  righe << MarcatoreListaDoc;
}

// The lines of a file read one after the other, each given back through the permutation.
class LettoreLista {
 public:
  explicit LettoreLista(const QStringList& righe) : righe_(righe) {}
  QString Riga() {
    if (posizione_ >= righe_.size()) return QString();
    return PermutaRigaListaDoc(righe_[posizione_++]);
  }
  // Skips past the next marker, looking at most MaxRigheSaltoListaDoc lines: false when it is
  // not there (the reading then stays where the search ended).
  bool SaltaAlMarcatore() {
    for (int i = 0; i < MaxRigheSaltoListaDoc && posizione_ < righe_.size(); ++i)
      if (Riga() == MarcatoreListaDoc) return true;
    return false;
  }
  // Whether a line that is not blank follows.
  bool AltroTesto() const {
    for (qsizetype i = posizione_; i < righe_.size(); ++i)
      if (!righe_[i].trimmed().isEmpty()) return true;
    return false;
  }

 private:
  const QStringList& righe_;
  qsizetype posizione_ = 0;
};

QString NormaleLista(const QString& testo) {
  return testo.trimmed().toUpper();
}

// A difference counts only when both texts are there.
bool Diversi(const QString& a, const QString& b) {
  const QString x = NormaleLista(a);
  const QString y = NormaleLista(b);
  return !x.isEmpty() && !y.isEmpty() && x != y;
}

bool ControparteDiversa(const RecArchivio* anagrafica, const ELEM* e, const Rec_TestFatt2v& t) {
  return Diversi(TestoCampoElementoNum(anagrafica, e, CampoAnagraficaPartitaIva), t.PartitaIva) ||
         Diversi(TestoCampoElementoNum(anagrafica, e, CampoAnagraficaCodiceFiscale),
                 t.CodiceFisc) ||
         Diversi(TestoCampoElementoNum(anagrafica, e, CampoAnagraficaNome1), t.DestFattNom1);
}

ELEM* CercaPerCampo(RecArchivio* anagrafica, int numero, const QString& valore) {
  const QString cercato = NormaleLista(valore);
  if (cercato.isEmpty()) return nullptr;  // an empty value would match any element lacking it
  for (ELEM* e = anagrafica->PE; e != nullptr; e = e->Psucc)
    if (NormaleLista(TestoCampoElementoNum(anagrafica, e, numero)) == cercato) return e;
  return nullptr;
}

// The counterpart of the header read, looked up in the registry of the importing side.
bool ControparteNuova(RecArchivio* anagrafica, Rec_TestFatt2v& t) {
  if (anagrafica == nullptr) return true;
  const ELEM* e = CercaElementoCodice(anagrafica->PE, t.NOMECLIFATT);
  if (e != nullptr && !ControparteDiversa(anagrafica, e, t)) return false;
  if (const ELEM* f = CercaPerCampo(anagrafica, CampoAnagraficaPartitaIva, t.PartitaIva);
      f != nullptr || (f = CercaPerCampo(anagrafica, CampoAnagraficaCodiceFiscale, t.CodiceFisc))) {
    t.NOMECLIFATT = f->CodiceInt;
    return false;
  }
  if (const ELEM* f = CercaPerCampo(anagrafica, CampoAnagraficaNome1, t.DestFattNom1)) {
    t.NOMECLIFATT = f->CodiceInt;
    return ControparteDiversa(anagrafica, f, t);
  }
  return true;
}

}  // namespace

QString PermutaRigaListaDoc(const QString& riga) {
  QString permutata = riga;
  for (qsizetype i = 0; i + 1 < permutata.size(); i += 2) {
    const QChar c = permutata[i];
    permutata[i] = permutata[i + 1];
    permutata[i + 1] = c;
  }
  return permutata;
}

QStringList RigheListaDoc(const Documento& doc, const RecArchivio* anagrafica) {
  Rec_TestFatt2v t = doc.Testata.REC;
  QStringList righe;
  for (const Valore& v : CampiTestata(t)) righe << ScriviValore(v);
  // The date and time keeps every digit in the exponent form, which the reader takes too.
  righe << (t.DataUltmMod == 0.0 ? QString() : TestoRigaLista(RigaEsteso(t.DataUltmMod)));
  AccodaVuoteEMarcatore(righe, VuotiTestata);
  righe << TestoRigaLista(t.sFattutaPa);
  AccodaVuoteEMarcatore(righe, VuotiDatiFE);

  // The counterpart's whole record as preset values, built in the shared queue and taken
  // from it, the queue being put back as it was.
  const QString campiPrima = ListaCampiPreimpostati;
  const QString scostamentiPrima = ListaScostamentiPreimpostati;
  const QString valoriPrima = ListaValoriPreimpostati;
  AzzeraValoriPreimpostati();
  const ELEM* controparte = nullptr;
  if (anagrafica != nullptr && t.NOMECLIFATT >= 0)
    controparte = CercaElementoCodice(anagrafica->PE, t.NOMECLIFATT);
  if (controparte != nullptr)
    for (int n = 1; n <= MaxNumeriCampo; ++n)
      if (EsisteCampo(anagrafica, n))
        AggiungiValorePreimpostato(TestoCampoElementoNum(anagrafica, controparte, n), n, 0);
  righe << TestoRigaLista(ListaCampiPreimpostati) << TestoRigaLista(ListaValoriPreimpostati)
        << QString::number(doc.Righe.Conta()) << TestoRigaLista(TestoElemento(controparte))
        << TestoRigaLista(ListaScostamentiPreimpostati);
  ListaCampiPreimpostati = campiPrima;
  ListaScostamentiPreimpostati = scostamentiPrima;
  ListaValoriPreimpostati = valoriPrima;
  AccodaVuoteEMarcatore(righe, VuotiSezione);

  for (const ARTC& a : doc.Righe) {
    Rec_DettFatt2v r = a.REC;
    for (const Valore& v : CampiRiga(r)) righe << ScriviValore(v);
    AccodaVuoteEMarcatore(righe, VuotiSezione);
  }
  return righe;
}

bool ScriviListaDoc(const Documento& doc, const RecArchivio* anagrafica, const QString& nomeFile) {
  QStringList righe = RigheListaDoc(doc, anagrafica);
  for (QString& r : righe) r = PermutaRigaListaDoc(r);
  if (!platform::SalvaRigheTesto(nomeFile, righe)) return false;
  AccodaNumeroElenco(doc, false);
  return true;
}

bool LeggiListaDoc(Documento& doc, RecArchivio* anagrafica, bool& nuovo, const QString& nomeFile) {
  doc.Testata = TestataDocNuova();
  doc.RiepilogoIvaIncompleto = false;  // a new header has no totals yet
  doc.Righe.Libera();
  TestoNumeroErrato.clear();
  nuovo = false;
  QStringList file;
  if (!platform::LeggiRigheTesto(nomeFile, file)) {
    Avvisa(QStringLiteral("File [") + nomeFile + QStringLiteral("] non trovato"));
    return false;
  }
  LettoreLista lettore(file);
  bool errore = false;
  // A section whose marker is missing, or rows other than those the list counts, make the
  // list unusable: a document rebuilt from shifted lines would be stored wrong.
  bool sezioniIntegre = true;
  Rec_TestFatt2v& t = doc.Testata.REC;
  for (const Valore& v : CampiTestata(t)) LeggiValore(v, lettore.Riga(), errore);
  LeggiValore(&t.DataUltmMod, lettore.Riga(), errore);
  sezioniIntegre = lettore.SaltaAlMarcatore() && sezioniIntegre;
  t.sFattutaPa = lettore.Riga();
  sezioniIntegre = sezioniIntegre && lettore.SaltaAlMarcatore();

  ListaCampiPreimpostati = lettore.Riga();
  ListaValoriPreimpostati = lettore.Riga();
  const int numeroRighe = ConvertiInteroFlag(lettore.Riga(), errore);
  lettore.Riga();  // the counterpart's record text, kept for reference only
  ListaScostamentiPreimpostati = lettore.Riga();
  sezioniIntegre = sezioniIntegre && lettore.SaltaAlMarcatore() && numeroRighe >= 0;

  // Each row section must end with its marker: a count larger than the rows written stops at
  // the first missing one.
  for (int i = 0; sezioniIntegre && i < numeroRighe; ++i) {
    auto* riga = new ARTC;
    AzzeraRiga(*riga);
    for (const Valore& v : CampiRiga(riga->REC)) LeggiValore(v, lettore.Riga(), errore);
    AccodaRiga(doc.Righe, riga);
    sezioniIntegre = lettore.SaltaAlMarcatore();
  }
  // Rows beyond the count would be lost without a word.
  if (sezioniIntegre && lettore.AltroTesto()) sezioniIntegre = false;

  if (errore || !sezioniIntegre) {
    // Shifted sections make bad numbers of their own: the missing marker is the cause.
    if (sezioniIntegre) {
      SegnalaDatiErrati(errore, nomeFile);
    } else {
      TestoNumeroErrato.clear();
      MostraErrore(QStringLiteral("File [") + nomeFile +
                   QStringLiteral("] danneggiato: le sezioni del documento non terminano con \"") +
                   MarcatoreListaDoc + QStringLiteral("\" o le righe non sono quelle indicate"));
    }
    AzzeraValoriPreimpostati();
    doc.Righe.Libera();
    return false;
  }
  if (t.NOMECLIFATT >= 0) nuovo = ControparteNuova(anagrafica, t);
  return true;
}

QString NomeCopiaOffLine(const Documento& doc) {
  const QString nome = SiglaTipoDoc(doc.Tipo) + QLatin1Char('_') +
                       QString(LetteraBollettario(doc.Bollettario)) + QLatin1Char('_') +
                       QString::number(doc.Anno) + QLatin1Char('_') +
                       QStringLiteral("%1").arg(doc.Numero, 6, 10, QLatin1Char('0'));
  return PercorsoInCartella(CartellaOffLine,
                            SoloStampabili(nome) + QLatin1Char('.') + SiglaExportDoc(doc.Tipo));
}

bool SalvaCopiaOffLine(const Documento& doc, bool forza) {
  const QString nome = NomeCopiaOffLine(doc);
  // An installation working off line keeps a copy of each document it saves, as one working
  // as storage does: that copy is how its documents reach the on-line station.
  constexpr int ModoInOffLine = 1;
  constexpr int ModoStorage = 3;
  if (!forza && ModoOffLine != ModoInOffLine && ModoOffLine != ModoStorage &&
      !platform::EsisteFile(nome))
    return true;
  const bool scritto =
      ScriviListaDoc(doc, DocDiAcquisto(doc.Tipo) ? ArchivioFornitori : ArchivioClienti, nome);
  if (!scritto) MostraErrore(QStringLiteral("Salvataggio copia off-line fallita su: ") + nome);
  return scritto;
}

}  // namespace qo
