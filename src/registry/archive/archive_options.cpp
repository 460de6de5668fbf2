/*
 * Loads and saves the options of an archive, the column widths of the search grid and the
 * progressive numbers, all as text files with one value per line. A value is known only by its
 * position, so one visiting template per options file fixes the order for both reading and
 * writing. Loading sets the defaults first and then lets the file replace them, so a missing file,
 * a short one or a bad number still leaves usable values. The recent search texts and the column
 * widths live in globals, not in the archive, and each load overwrites them.
 */
#include "registry/archive/archive_options.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/damaged_files.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/registry_names.h"

#include <QFileInfo>

#include <algorithm>

namespace qo {

// Gives the row of TestiRicercaRecenti for a kind. Every kind not named here falls on row 2, so
// the result is a valid index whatever the input.
int IndiceArchivio(int tipo) {
  switch (tipo) {
    case AArticoli78:
      return 0;
    case AClienti7:
      return 1;
    case APersonale78:
      return 3;
    default:
      return 2;
  }
}

// One row per kind, not per archive: two archives whose kinds give the same index share their
// recent texts, and loading one replaces those of the other.
std::array<std::array<QString, NumTestiRicercaRecenti>, 4> TestiRicercaRecenti{};
// A single set for the whole program: LoadLarghColSG(n) replaces it, and SaveLarghColSG(n) writes
// whatever it holds at that moment, whichever file it came from.
std::array<std::int32_t, NumLarghezzeColonne> LarghezzeColonne{};
std::int32_t ControlloLarghCol = 0;

namespace {

constexpr int RigheDatiArchMulti = 45;
constexpr int RigheDatiArchMono = 71;
// An options file is a few kilobytes; anything far larger is not one.
constexpr qint64 DimensioneMassimaOpzioni = 1024 * 1024;

// Reads the lines of a file in order. A missing line or a line that cannot be read leaves
// the value as it was (its default); a bad number is remembered for the one report.
class LettoreOpzioni {
 public:
  explicit LettoreOpzioni(QStringList righe) : righe_(std::move(righe)) {}
  void Intero(std::int32_t& v) {
    const QString r = Prossima();
    // The parse works on a copy, and v changes only when the line was accepted, so a bad number
    // leaves the default in place.
    int n = v;
    if (!r.isNull() && LeggiRigaIntero(r, n, errore_)) v = n;
  }
  void Flag(bool& v) {
    const QString r = Prossima();
    if (!r.isNull()) LeggiRigaFlag(r, v, errore_);
  }
  void FlagInvertito(bool& v) {
    const QString r = Prossima();
    if (!r.isNull()) LeggiRigaFlagInvertito(r, v, errore_);
  }
  void Esteso(double& v) {
    const QString r = Prossima();
    if (!r.isNull()) LeggiRigaDecimale(r, v, errore_);
  }
  void Testo(QString& v) {
    const QString r = Prossima();
    if (!r.isNull()) v = r;
  }
  bool Errore() const { return errore_; }

 private:
  // A null text beyond the end of the file: the readers leave the value untouched.
  QString Prossima() {
    // Once the lines are over, every further call gives a null text, so a file with fewer lines
    // than expected loads what it has and keeps the defaults for the rest.
    if (cursore_ >= righe_.size()) {
      ++cursore_;
      return QString();
    }
    const QString& r = righe_.at(cursore_++);
    // Null is kept for "no such line", so an empty line must come back as empty but not null:
    // Testo then clears the value, while a missing line would leave its default.
    return r.isNull() ? QStringLiteral("") : r;
  }

  QStringList righe_;
  qsizetype cursore_ = 0;
  bool errore_ = false;
};

// The writing twin of LettoreOpzioni: the method names must match, because the visiting templates
// call either one. Each call appends exactly one line, which keeps the positions equal on both
// sides.
class ScrittoreOpzioni {
 public:
  void Intero(std::int32_t v) { righe.append(RigaIntero(v)); }
  void Flag(bool v) { righe.append(RigaFlag(v)); }
  void FlagInvertito(bool v) { righe.append(RigaFlagInvertito(v)); }
  void Esteso(double v) { righe.append(RigaEsteso(v)); }
  // A line break inside a text would shift every following line of the file.
  void Testo(const QString& v) { righe.append(RigaTestoGrezzo(v)); }
  QStringList righe;
};

// The 45 lines of the ".DAT" file in order; V is a reader or a writer.
template <class V, class D>
void VisitaDatiMulti(V& v, D& d) {
  // The order of these calls is the file format. A line inserted or removed in the middle would
  // make existing files load each later value into the wrong field; one added at the end is simply
  // missing from them and keeps its default. When saving, D is const, so the visit cannot alter
  // the options.
  v.Flag(d.ControllarePivaOk);    // 1
  v.Flag(d.ControllareCFisOk);    // 2
  v.Flag(d.ContrDuplInserOk);     // 3
  v.Flag(d.InserCodAutoOk);       // 4
  v.Intero(d.NUMC_CODICE_AUT);    // 5
  v.Intero(d.CAMPO_EL_CONTR1);    // 6
  v.Intero(d.LUNG_CODICE_AUT);    // 7
  v.Intero(d.TP_ORDINA_AUTO);     // 8
  v.Flag(d.AggiornareCapOk);      // 9
  v.Intero(d.N1CAMPO_ORDINA);     // 10
  v.Intero(d.N2CAMPO_ORDINA);     // 11
  v.Flag(d.ORDINA_CRESCENTE_OK);  // 12
  v.Flag(d.ContrDuplFinalOk);     // 13
  v.Intero(d.TpVisMessNote);      // 14
  v.Flag(d.RicCodBarre_PesoOk);   // 15
  // Keeps its place in the file, but the value read does not last: LoadDatiArchMulti replaces it
  // with the archive's title.
  v.Testo(d.NomeFArchivio7);      // 16
  v.Flag(d.InsCodBarAutoOk);      // 17
  v.Intero(d.NumCCodBarAuto);     // 18
  v.Esteso(d.UltimoCodBar);       // 19
  v.Flag(d.GestScadenzaOk);       // 20
  v.Intero(d.ggAvvisoScadenza);   // 21
  v.Intero(d.NumCodFornit);       // 22
  v.Intero(d.PasCodFornit);       // 23
  v.Intero(d.NumDescrDoc);        // 24
  v.Testo(d.NomeElementi2p);      // 25
  for (int i = 1; i <= 5; ++i)    // 26..30
    v.Testo(d.NomiPagInsAnag[i]);
  v.Intero(d.NumMagazzini);           // 31
  v.Flag(d.ContrDuplPivaCodFiscOkx);  // 32
  v.Testo(d.NomeElemento1s);          // 33
  v.Intero(d.NumEsenzConai);          // 34
  v.Testo(d.ListaRicCodBarre_Peso);   // 35
  v.Flag(d.CodiceNumProgOk);          // 36
  v.Esteso(d.Ultm_NumProg);           // 37
  v.Flag(d.GestCauzioneOk);           // 38
  v.Testo(d.PrefCodArtCauzione);      // 39
  v.Intero(d.NumPrezziAgg);           // 40
  v.Flag(d.AggiornareTabOk);          // 41
  v.Intero(d.CampoBarra100);          // 42
  v.Flag(d.CampoBarra100_Ok);         // 43
  v.Intero(d.CAMPO_EL_CONTR2);        // 44
  v.Intero(d.DecimCodBarre_Peso);     // 45
}

// The 71 lines of the "_m.Dat" file in order, but for line 59 (the article-type number),
// which the caller reads or writes itself: tipoArch stands for it.
template <class V, class D, class T, class R>
void VisitaDatiMono(V& v, D& d, T& tipoArch, R& recenti) {
  // The same rule of order as in VisitaDatiMulti holds here. The recent texts come from outside
  // the archive's options, so the caller passes the row of its kind.
  v.Flag(d.RicercaInversaOk);    // 1
  v.Intero(d.NumElemRicerca);    // 2
  v.Testo(d.NomeFEtichetteArc);  // 3
  v.Flag(d.GestFotoOk);          // 4
  v.Flag(d.VisFotoInsOk);        // 5
  v.Flag(d.VisFotoRicOk);        // 6
  v.Flag(d.GestColoreOk);        // 7
  v.Flag(d.VisColrRicOk);        // 8
  v.Intero(d.TpVisHelpIns);      // 9
  v.Intero(d.TpRicAttivo);       // 10
  for (auto& testo : recenti)    // 11..47
    v.Testo(testo);
  v.Flag(d.VisCatgRicOk);          // 48
  v.Flag(d.VisCommTabAnaOk);       // 49
  v.Flag(d.GestNomiPagInsAnagOk);  // 50
  v.Intero(d.TpGestCartInCampo);   // 51
  for (int i = 1; i <= 5; ++i)     // 52..56
    v.Flag(d.VisPagInsAnagOk[i]);
  v.Flag(d.CreatoEC_Ok);                         // 57
  v.Testo(d.StrRicercaRapida);                   // 58
  // An int stands in the file for a bool in memory: the caller turns TipoArchArticoliOk into 1 or
  // 2 before the visit and, when reading, turns it back afterwards.
  v.Intero(tipoArch);                            // 59
  v.Flag(d.RicSoloLettNumDefOk);                 // 60
  // Stored with the opposite sense of the field, so reading and writing must both go through
  // FlagInvertito.
  v.FlagInvertito(d.ParGestireRicercaRapidaOk);  // 61
  v.Testo(d.CampoAggiuntivoStEstC);              // 62
  v.Flag(d.StCampoAggEstContOk);                 // 63
  v.Intero(d.TpAttivaCampi);                     // 64
  v.Flag(d.ChiediTabRicRapidaOk);                // 65
  v.Flag(d.SegnErrIndEmailOk);                   // 66
  v.Flag(d.VisArtcCompOk);                       // 67
  v.Testo(d.NomeFEtichetteDoc);                  // 68
  v.Flag(d.RicGruppiNeiDocOk);                   // 69
  v.Flag(d.ListaCodArtForSulCampoOk);            // 70
  v.Flag(d.DecodCatInRicOk);                     // 71
}

std::int32_t Limita(std::int32_t v, std::int32_t minimo, std::int32_t massimo) {
  return std::clamp(v, minimo, massimo);
}

// The lines of an options file; false when it is missing or not a text file. A file that
// exists but is not a text file is reported naming it (or, while the program starts, by what
// it holds, `contenuto`), and read as missing.
bool LeggiFileOpzioni(const QString& percorso, const QString& etichetta, const QString& contenuto,
                      QStringList& righe) {
  // Emptied first, so every return of false leaves the caller with no lines.
  righe.clear();
  const QString reale = platform::TrovaPercorso(percorso);
  const QFileInfo info(reale);
  if (!info.exists()) {
    ControllaIOLettura();  // nothing pending to report: the defaults stay
    return false;
  }
  QByteArray dati;
  const bool letto = platform::LeggiFileIntero(reale, dati);
  // The check stands on the left so that it runs even when the read failed; the other way round, a
  // failed read would skip it.
  if (!ControllaIOLettura(etichetta) || !letto) return false;
  // A zero byte marks the content as binary. The size limit is inclusive: 1048576 bytes still
  // pass, one more does not.
  if (dati.size() > DimensioneMassimaOpzioni || dati.contains('\0')) {
    // When the damaged file is collected for a joint report, no message is shown here; otherwise
    // the error appears at once.
    if (!RaccogliFileDanneggiato(percorso, contenuto,
                                 QStringLiteral("il file non è un file di opzioni"),
                                 QStringLiteral("sono stati usati i valori predefiniti")))
      ErroreConSuffisso(QStringLiteral("File danneggiato: usati i valori predefiniti"),
                        QStringLiteral(" -> ") + info.fileName());
    return false;
  }
  // The lines of the bytes just read: the file is read once.
  righe = platform::DecodificaRigheTesto(dati);
  return true;
}

// Writes the lines; a failure is reported naming the file.
bool ScriviFileOpzioni(const QString& percorso, const QString& etichetta,
                       const QStringList& righe) {
  // The result comes from the save itself; the check after it is called only for what it reports.
  const bool scritto = platform::SalvaRigheTesto(platform::TrovaPercorso(percorso), righe);
  ControllaIOScrittura(etichetta);
  if (!scritto) {
    ErroreConSuffisso(QStringLiteral("Impossibile salvare il file"),
                      QStringLiteral(" -> ") + percorso);
  }
  return scritto;
}

void SegnalaNumeriErrati(bool errore, const QString& percorso, const QString& contenuto) {
  // A collected report ends here, and the text of the bad number is cleared so that it does not
  // turn up in the report of another file. In the other cases, no error included,
  // SegnalaDatiErrati gets the flag and decides.
  if (errore && RaccogliFileDanneggiato(
                    percorso, contenuto, QStringLiteral("alcuni valori non sono numeri validi"),
                    QStringLiteral("al loro posto sono stati usati i valori predefiniti"))) {
    TestoNumeroErrato.clear();
    return;
  }
  SegnalaDatiErrati(errore, QFileInfo(percorso).fileName());
}

QString ContenutoOpzioni(const RecArchivio* archivio) {
  return QStringLiteral("le opzioni dell'archivio ") + TitoloArchivio(archivio);
}

}  // namespace

// --- Paths.

QString PercorsoDatiArchMulti(const RecArchivio* archivio) {
  // Kept in the archives' folder, while the "_m.Dat" file goes through PercorsoFileSys and carries
  // the company suffix in its name.
  return PercorsoArchivi(archivio->NOME_ARCH7 + QStringLiteral(".DAT"));
}

QString PercorsoDatiArchMono(const RecArchivio* archivio) {
  return PercorsoFileSys(archivio->NOME_ARCH7 + SuffissoAziendaDati() + QStringLiteral("_m.Dat"));
}

QString NomeFileLarghCol(int n) {
  // Number 0 has no digit in its name: 0 gives "LarCol.DAT", 3 gives "LarCol3.DAT".
  return PercorsoFileSys(QStringLiteral("LarCol") + (n == 0 ? QString() : QString::number(n)) +
                         QStringLiteral(".DAT"));
}

QString PercorsoNumProgMulti(const QString& nome) {
  // An extension already in the name is replaced, not added to.
  return PercorsoArchivi(CambiaEstensione(nome, QStringLiteral("dat")));
}

// --- Defaults.

void ImpostaDatiArchMultiDefault(RecArchivio* archivio) {
  REC_DATILOC& d = archivio->DAT;
  // The defaults depend on the article flag as it stands on entry, and this function does not set
  // it: a caller that wants them to follow the archive's kind must have updated the flag before.
  const bool art = d.TipoArchArticoliOk;
  d.ControllarePivaOk = !art;
  d.ControllareCFisOk = !art;
  d.ContrDuplInserOk = true;
  d.InserCodAutoOk = true;
  // Field numbers, too, differ by kind: an article archive starts with field 1 here and field 2
  // for the bar code, the others with field 8 for both.
  d.NUMC_CODICE_AUT = art ? 1 : 8;
  d.CAMPO_EL_CONTR1 = 1;
  d.LUNG_CODICE_AUT = 4;
  d.TP_ORDINA_AUTO = 0;
  d.AggiornareCapOk = !art;
  d.N1CAMPO_ORDINA = art ? 3 : 1;
  d.N2CAMPO_ORDINA = art ? 3 : 1;
  d.ORDINA_CRESCENTE_OK = true;
  d.ContrDuplFinalOk = true;
  d.TpVisMessNote = 1;
  d.RicCodBarre_PesoOk = false;
  d.NomeFArchivio7.clear();
  d.InsCodBarAutoOk = art;
  d.NumCCodBarAuto = art ? 2 : 8;
  d.UltimoCodBar = 21000000.0;
  d.GestScadenzaOk = false;
  d.ggAvvisoScadenza = 7;
  d.NumCodFornit = 1;
  d.PasCodFornit = 1;
  d.NumDescrDoc = 1;
  d.NomeElementi2p.clear();
  for (int i = 1; i <= 5; ++i) d.NomiPagInsAnag[i].clear();
  d.NumMagazzini = 0;
  d.ContrDuplPivaCodFiscOkx = !art;
  d.NomeElemento1s.clear();
  d.NumEsenzConai = 0;
  d.ListaRicCodBarre_Peso.clear();
  d.CodiceNumProgOk = false;
  d.Ultm_NumProg = 0.0;
  d.GestCauzioneOk = false;
  d.PrefCodArtCauzione.clear();
  d.NumPrezziAgg = 0;
  d.AggiornareTabOk = false;
  d.CampoBarra100 = 0;
  d.CampoBarra100_Ok = false;
  d.CAMPO_EL_CONTR2 = 0;
  d.DecimCodBarre_Peso = 0;
}

// Sets the defaults of both files. The shared ones come first and still see the old article flag,
// which is brought in line with the kind only further down; LoadDatiArchMono then goes through
// LoadDatiArchMulti, which sets the shared ones again with the new flag.
void ImpostaDatiArchDefault(RecArchivio* archivio) {
  ImpostaDatiArchMultiDefault(archivio);
  REC_DATILOC& d = archivio->DAT;
  const bool art = d.TipoArchArticoliOk;  // as the previous load left it
  d.RicercaInversaOk = false;
  d.NumElemRicerca = 3000;
  d.NomeFEtichetteArc.clear();
  d.GestFotoOk = art;
  d.VisFotoInsOk = art;
  d.VisFotoRicOk = art;
  d.GestColoreOk = true;
  d.VisColrRicOk = false;
  d.TpVisHelpIns = 1;
  d.TpRicAttivo = 2;
  // Clears the row that all archives of this index share, not only this archive's texts.
  TestiRicercaRecenti[IndiceArchivio(archivio->TipoArc7)].fill(QString());
  d.VisCatgRicOk = false;
  d.VisCommTabAnaOk = true;
  d.GestNomiPagInsAnagOk = true;
  d.TpGestCartInCampo = 0;
  for (int i = 1; i <= 5; ++i) d.VisPagInsAnagOk[i] = true;
  d.CreatoEC_Ok = false;
  d.StrRicercaRapida.clear();
  d.TipoArchArticoliOk = archivio->TipoArc7 == AArticoli78;
  d.RicSoloLettNumDefOk = true;
  d.RicSoloLettNumAttOk = true;
  d.CampoAggiuntivoStEstC.clear();
  d.StCampoAggEstContOk = false;
  d.TpAttivaCampi = 0;
  d.ChiediTabRicRapidaOk = false;
  d.SegnErrIndEmailOk = false;
  d.VisArtcCompOk = false;
  d.NomeFEtichetteDoc.clear();
  d.RicGruppiNeiDocOk = false;
  d.ListaCodArtForSulCampoOk = false;
  d.DecodCatInRicOk = false;
  d.MaskNumPrecRic = 0;
  d.ParGestireRicercaRapidaOk = false;
  // Called last, once the fields above have their values.
  AggiornaRicercaRapida(archivio);
}

// Copies both counters as they are now on file. A later difference between a counter and its _Prec
// copy means that it has moved since the last load or save.
void MemorizzaProgressivi(RecArchivio* archivio) {
  archivio->DAT.Ultm_NumProg_Prec = archivio->DAT.Ultm_NumProg;
  archivio->DAT.UltimoCodBar_Prec = archivio->DAT.UltimoCodBar;
}

// --- The ".DAT" file.

void LoadDatiArchMulti(RecArchivio* archivio) {
  // Usable on its own to reload just the shared options. During a forced closing it stops after
  // the defaults, before touching the file, the names or the copies of the counters.
  if (archivio == nullptr) return;
  ImpostaDatiArchMultiDefault(archivio);
  if (ChiusuraForzataOk) return;
  REC_DATILOC& d = archivio->DAT;
  // The text is global, so one left by an earlier file must not end up in this file's report.
  TestoNumeroErrato.clear();
  const QString percorso = PercorsoDatiArchMulti(archivio);
  QStringList righe;
  const QString contenuto = ContenutoOpzioni(archivio);
  if (LeggiFileOpzioni(percorso, QStringLiteral("LoadDatiArchMulti >>> ") + percorso, contenuto,
                       righe)) {
    LettoreOpzioni f(righe);
    VisitaDatiMulti(f, d);
    // Values outside the range are moved to the nearest limit: NumCodFornit read as 0 becomes 1,
    // and 250 becomes 100. The defaults already lie inside these ranges, so a missing file needs
    // no such step.
    d.NumCodFornit = Limita(d.NumCodFornit, 1, 100);
    d.PasCodFornit = Limita(d.PasCodFornit, 1, 30);
    d.NumEsenzConai = Limita(d.NumEsenzConai, 0, 15);
    d.NumPrezziAgg = Limita(d.NumPrezziAgg, 0, 69);
    d.NumDescrDoc = Limita(d.NumDescrDoc, 0, 100);
    d.NumMagazzini = Limita(d.NumMagazzini, 0, 100);
    SegnalaNumeriErrati(f.Errore(), percorso, contenuto);
  }
  d.NomeFArchivio7 = TitoloArchivio(archivio);
  // The plural must be settled before the singular, which is derived from it. With both lines
  // empty and the title "Clienti", the plural becomes "Clienti" and the singular "Cliente"; a
  // title outside the three known ones serves as both.
  if (d.NomeElementi2p.isEmpty()) d.NomeElementi2p = d.NomeFArchivio7;
  if (d.NomeElemento1s.isEmpty()) {
    const QString plurale = d.NomeElementi2p.toUpper();
    if (plurale == QStringLiteral("CLIENTI"))
      d.NomeElemento1s = QStringLiteral("Cliente");
    else if (plurale == QStringLiteral("FORNITORI"))
      d.NomeElemento1s = QStringLiteral("Fornitore");
    else if (plurale == QStringLiteral("ARTICOLI"))
      d.NomeElemento1s = QStringLiteral("Articolo");
    else
      d.NomeElemento1s = d.NomeElementi2p;
  }
  // Done even when the file was missing, so counters just loaded or defaulted do not look changed.
  MemorizzaProgressivi(archivio);
}

bool SaveDatiArchMulti(RecArchivio* archivio) {
  if (archivio == nullptr || ChiusuraForzataOk) return false;
  ScrittoreOpzioni f;
  // The const view makes the same template read the options instead of filling them.
  VisitaDatiMulti(f, std::as_const(archivio->DAT));
  if (!ScriviFileOpzioni(PercorsoDatiArchMulti(archivio), QStringLiteral("SaveDatiArchMulti"),
                         f.righe))
    return false;  // the counters stay unsaved, so the exit saves them again
  MemorizzaProgressivi(archivio);
  return true;
}

// --- The "_m.Dat" file.

void LoadDatiArchMono(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  // The order matters: the defaults set the article flag from the kind, the shared file is then
  // loaded with defaults that follow that flag, and the workstation's own lines come last. Setting
  // the defaults after the shared file would wipe what it gave.
  ImpostaDatiArchDefault(archivio);
  LoadDatiArchMulti(archivio);
  if (ChiusuraForzataOk) return;
  REC_DATILOC& d = archivio->DAT;
  TestoNumeroErrato.clear();
  const QString percorso = PercorsoDatiArchMono(archivio);
  QStringList righe;
  const QString contenuto = ContenutoOpzioni(archivio) + QStringLiteral(" su questa postazione");
  if (LeggiFileOpzioni(percorso, QStringLiteral("LoadDatiArchMono >>> ") + percorso, contenuto,
                       righe)) {
    LettoreOpzioni f(righe);
    std::int32_t tipoArch = d.TipoArchArticoliOk ? 1 : 2;
    VisitaDatiMono(f, d, tipoArch, TestiRicercaRecenti[IndiceArchivio(archivio->TipoArc7)]);
    // An unusable number becomes 100, not the nearest limit: 2 gives 100, while 3 is kept. The
    // default of 3000 stays only when the line is missing or is not a number.
    if (d.NumElemRicerca < 3 || d.NumElemRicerca > 99999999) d.NumElemRicerca = 100;
    // 1 is not kept as a value: it is read as 2, which is also the default.
    if (d.TpRicAttivo == 1) d.TpRicAttivo = 2;
    d.TipoArchArticoliOk = archivio->TipoArc7 == AArticoli78 || tipoArch == 1;
    // The current setting has no line of its own, so each load starts it from the saved default.
    d.RicSoloLettNumAttOk = d.RicSoloLettNumDefOk;
    SegnalaNumeriErrati(f.Errore(), percorso, contenuto);
  }
  // Done after the read, so the name it falls back on is the one from the file; it applies to a
  // missing file too.
  if (d.NomeFEtichetteDoc.isEmpty()) d.NomeFEtichetteDoc = d.NomeFEtichetteArc;
  AggiornaRicercaRapida(archivio);
}

bool SaveDatiArch(RecArchivio* archivio) {
  if (archivio == nullptr) return false;
  ScrittoreOpzioni f;
  const std::int32_t tipoArch = archivio->DAT.TipoArchArticoliOk ? 1 : 2;
  VisitaDatiMono(f, std::as_const(archivio->DAT), tipoArch,
                 std::as_const(TestiRicercaRecenti[IndiceArchivio(archivio->TipoArc7)]));
  // The recent texts saved are those in the shared row at this moment, whichever archive of the
  // kind filled it.
  return ScriviFileOpzioni(PercorsoDatiArchMono(archivio), QStringLiteral("SaveDatiArch"), f.righe);
}

bool SalvaDatiArchivio(RecArchivio* archivio) {
  // Both results are stored before they are joined, so a failure on the first file does not keep
  // the second from being written. During a forced closing the first is false, and so is the
  // result, even if the second file was saved.
  const bool multi = SaveDatiArchMulti(archivio);
  const bool mono = SaveDatiArch(archivio);
  return multi && mono;
}

// --- Column widths of the search grid.

void AzzeraLarghCol() {
  LarghezzeColonne.fill(0);
  ControlloLarghCol = 0;
}

// Brings the globals of these options back to their start values; the options held inside each
// archive are not touched.
void AzzeraStatoOpzioniArchivi() {
  for (auto& testi : TestiRicercaRecenti) testi.fill(QString());
  AzzeraLarghCol();
}

bool LoadLarghColSG(int n) {
  // Zeroed before the read, so a false result leaves all widths at 0 and not those of the grid
  // loaded before.
  AzzeraLarghCol();
  const QString percorso = NomeFileLarghCol(n);
  QStringList righe;
  TestoNumeroErrato.clear();
  const QString contenuto = QStringLiteral("le larghezze delle colonne della ricerca");
  if (!LeggiFileOpzioni(percorso, QStringLiteral("LoadLarghColSG >>> ") + percorso, contenuto,
                        righe))
    return false;
  LettoreOpzioni f(righe);
  for (auto& larghezza : LarghezzeColonne) f.Intero(larghezza);
  // The check number follows the last width, so its line depends on NumLarghezzeColonne: a
  // different number of columns would read a width in its place.
  f.Intero(ControlloLarghCol);
  SegnalaNumeriErrati(f.Errore(), percorso, contenuto);
  return true;
}

bool SaveLarghColSG(int n) {
  // Writes the widths in array order and then the check number, the order LoadLarghColSG reads
  // them in.
  QStringList righe;
  for (std::int32_t larghezza : LarghezzeColonne) righe.append(QString::number(larghezza));
  // The check number is read back as an integer, so it is written as one.
  righe.append(QString::number(ControlloLarghCol));
  return ScriviFileOpzioni(NomeFileLarghCol(n), QStringLiteral("SaveLarghColSG"), righe);
}

// --- Progressive numbers.

void LoadNumProgMulti(std::int32_t& numero, const QString& nome, bool riserva) {
  const QString percorso = PercorsoNumProgMulti(nome);
  QStringList righe;
  TestoNumeroErrato.clear();
  // The number for a file that is missing or holds no valid number.
  numero = 1;
  const QString contenuto = QStringLiteral("un numero progressivo degli archivi");
  if (LeggiFileOpzioni(percorso, QStringLiteral("LoadNumProgMulti >>> ") + percorso, contenuto,
                       righe)) {
    LettoreOpzioni f(righe);
    f.Intero(numero);
    SegnalaNumeriErrati(f.Errore(), percorso, contenuto);
  }
  // Reserving hands out the number read and stores the next one: a file with 7 gives 7 and then
  // holds 8, and a missing file gives 1 and then holds 2. Without riserva the file stays as it
  // was, and the next call gives the same number.
  if (riserva) SaveNumProgMulti(numero + 1, nome);
}

bool SaveNumProgMulti(std::int32_t numero, const QString& nome) {
  // The whole file is this one line, in the form that LettoreOpzioni reads back as an integer.
  return ScriviFileOpzioni(PercorsoNumProgMulti(nome), QStringLiteral("SaveNumProgMulti"),
                           QStringList{RigaIntero(numero)});
}

}  // namespace qo
