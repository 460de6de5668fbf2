/*
 * Turns a contract record into the lines of its text file and back, and keeps the yearly number
 * counter and the window's saved texts. RigheFileContratto and LeggiRigheContratto walk the same
 * fields in the same order, so a change to one needs the matching change in the other. Blocks of
 * the file end with a marker line after some empty padding, and the reader jumps from its last
 * field to the next marker. SalvaContratto and LeggiFileContratto add the disk access and report
 * failures to the window. The labels and parameters travel as delimited field lists whose order is
 * likewise shared by a writer and a reader.
 */
#include "office/contracts/contract_record.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "platform/file_io.h"
#include "registry/archive/archive_options.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace qo {

// References, not copies: assigning through these names changes the last-used values themselves,
// which is why AzzeraStatoContratti leaves them alone.
QString& ParametriContratto = ProposteParametri;
QString& EtichetteContratto = ProposteUltimi;
QString TitoliImporti;
QString TitoliPagamenti;

void AzzeraStatoContratti() {
  TitoliImporti.clear();
  TitoliPagamenti.clear();
}

// Lets the file code and the window loop over a holder's texts by index. Callers keep i between 0
// and NumCampiCliente - 1; the default branch stands for 7.
QString& DatiCliente::Campo(int i) {
  switch (i) {
    case 0:
      return Nome;
    case 1:
      return Indirizzo;
    case 2:
      return Citta;
    case 3:
      return TelMail;
    case 4:
      return DataNascita;
    case 5:
      return LuogoNascita;
    case 6:
      return Documento;
    default:
      return CodFiscale;
  }
}

const QString& DatiCliente::Campo(int i) const {
  // Reuses the switch above so that the index order exists once. The cast changes nothing, because
  // the text is handed back as a const reference.
  return const_cast<DatiCliente*>(this)->Campo(i);
}

// --- Names and paths.

QString PercorsoContratto(int numero, int anno) {
  // A negative number counts as 0, so the digit taken for the folder below cannot be negative.
  const int n = numero < 0 ? 0 : numero;
  // Number 1234 of 2024 gives "R0001234.24". Adding 100 before the second remainder keeps a
  // negative year in 0 to 99: -1 gives 99.
  const QString nome =
      QStringLiteral("R") + QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0')) + u'.' +
      QStringLiteral("%1").arg(((anno % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
  // The last digit spreads the files over ten folders: number 1234 goes to "Dati/d4".
  return QDir(CartellaArchivi())
      .filePath(QStringLiteral("Dati/d") + QString::number(n % 10) + u'/' + nome);
}

QString PercorsoCopiaContratto() {
  return PercorsoFileTmp(FileCopiaContratto);
}

QString NomeContatoreContratti(int anno) {
  // The year is cut to two digits as in PercorsoContratto, so file and counter agree on it: 2024
  // gives "NP_Pcv24".
  return QStringLiteral("NP_Pcv") +
         QStringLiteral("%1").arg(((anno % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

// --- Dates.

QString ScriviDataContratto(double data) {
  return FormattaNumero(30, false, data);
}

// Tries three spellings in a fixed order. The grouped form has to come first: "45.292" also fits
// the decimal-point pattern and would be read there as 45.292 instead of day 45292.
double LeggiDataContratto(const QString& testo, bool& errore) {
  const QString t = testo.trimmed();
  // An empty line is a date of 0, not an error.
  if (t.isEmpty()) return 0.0;
  // A whole number grouped by any thousands separator, with an optional decimal comma: the way
  // FormattaNumero writes it under every separator setting.
  static const QRegularExpression raggruppato(
      QStringLiteral("^-?\\d{1,3}(?:[.' \\x{00A0}]\\d{3})+(?:,\\d*)?$"));
  static const QRegularExpression semplice(QStringLiteral("^-?\\d+(?:,\\d*)?$"));
  // Reached by texts such as "45292.5", where the digits before the point are too many to be a
  // first group.
  static const QRegularExpression decimalePunto(QStringLiteral("^-?\\d+\\.\\d+$"));
  QString numero;
  if (raggruppato.match(t).hasMatch()) {
    for (const QChar c : t)
      if (c.isDigit() || c == u'-' || c == u',') numero += c;
    numero.replace(u',', u'.');
  } else if (semplice.match(t).hasMatch()) {
    numero = t;
    numero.replace(u',', u'.');
  } else if (decimalePunto.match(t).hasMatch()) {
    numero = t;
  }
  // With no pattern matched, numero is empty and ok stays false, which leads to the fallback
  // below. A value parsed here leaves errore as it was, so errors of earlier lines are kept.
  bool ok = false;
  const double valore = numero.isEmpty() ? 0.0 : numero.toDouble(&ok);
  if (ok) return valore;
  // Anything else goes the program's way, which remembers the bad text for the report.
  return ConvertiRealeFlag(t, 30, errore);
}

// --- Labels.

const std::array<const char*, NumEtichetteContratto> NomiEtichetteContratto = {
    "Label1_Titolo",
    "Label4_Operatore",
    "Label5_TourOperator",
    "Label6_ContattoTO",
    "Label7_Tel",
    "Label8_cell",
    "Label9_PraticaN",
    "Label3_DataRif",
    "Label10_DataConferma",
    "Label45_Propone",
    "Label44_DenominazioneProdotto",
    "Label46_Catalogo",
    "Label47_pag",
    "Label48_Itinerario",
    "Label49_DurataGiorni",
    "Label50_notti",
    "Label56_RichiesteParticolari",
    "Label1c_Passaporto",
    "Label2c_CartaIdentita",
    "Label3c_Visto",
    "Label4c_Vaccinazione",
    "Label51_Dal",
    "Label52_Al",
    "Label_DocNecessari",
};

// The index is the label's position in NomiEtichetteContratto; the same position is used in the
// window's label array and in the saved lists.
QString EtichettaPredefinita(int indice, bool viaggi) {
  struct Coppia {
    const char16_t* viaggi;
    const char16_t* beni;
  };
  // "[...]" as a default hides the field in that variant: the goods variant, for example, starts
  // without passport and visa boxes.
  static constexpr std::array<Coppia, NumEtichetteContratto> predefinite = {{
      {u"Proposta di compravendita di pacchetto/servizio turistico",
       u"Contratto di Vendita Beni / Servizi"},
      {u"Operatore", u"Operatore"},
      {u"Tour Operator", u"Fornitore/i"},
      {u"Contatto T.O.", u"Contatti Fornitore"},
      {u"Tel.", u"Tel."},
      {u"cell.", u"cell."},
      {u"Pratica N.", u"Pratica N."},
      {u"Data Rif.", u"Data Rif."},
      {u"Data Conferma", u"Data Conferma"},
      {u"Propone", u"Propone"},
      {u"Denominazione Prodotto/Servizio", u"Denominazione Prodotto"},
      {u"Catalogo", u"Catalogo"},
      {u"pag", u"pag"},
      {u"Itinerario/operativo", u"Descrizione"},
      {u"Durata giorni", u"[...]"},
      {u"notti", u"[...]"},
      {u"Richieste Particolari", u"Richieste Particolari"},
      {u"Passaporto", u"[...]"},
      {u"Carta d'identità", u"[...]"},
      {u"Visto", u"[...]"},
      {u"Vaccinazione e profilassi", u"[...]"},
      {u"dal", u"Consegna prevista"},
      {u"al", u"[...]"},
      {u"Documenti necessari", u"[...]"},
  }};
  if (indice < 0 || indice >= NumEtichetteContratto) return QString();
  const auto& c = predefinite[static_cast<std::size_t>(indice)];
  return QString::fromUtf16(viaggi ? c.viaggi : c.beni);
}

std::array<QString, NumEtichetteContratto> EtichetteDaLista(const QString& lista, bool viaggi) {
  std::array<QString, NumEtichetteContratto> etichette;
  QString resto = lista;
  for (int i = 0; i < NumEtichetteContratto; ++i) {
    const QString campo = CampoSuccessivo(resto);
    // The blank test uses a trimmed copy, but the caption itself is kept with its spaces. "[...]"
    // is not blank, so a field hidden by the user stays hidden.
    etichette[static_cast<std::size_t>(i)] =
        campo.trimmed().isEmpty() ? EtichettaPredefinita(i, viaggi) : campo;
  }
  return etichette;
}

// --- Window parameters.

ParametriFinestraContratto LeggiParametriContratto(const QString& testo) {
  ParametriFinestraContratto p;
  QString resto = testo;
  // The lambda holds resto by reference, so each call takes the following field. A blank name
  // leaves the default the structure was built with.
  const auto modulo = [&resto](QString& nome) {
    const QString campo = CampoSuccessivo(resto);
    if (!campo.trimmed().isEmpty()) nome = campo;
  };
  modulo(p.moduloUnico);
  modulo(p.moduloPg1);
  modulo(p.moduloPg2);
  // The flags follow the three names in the order ScriviParametriContratto writes them.
  p.duePagine = CampoFlag(resto);
  p.prefisso = CampoFlag(resto);
  p.unicoCliente = CampoFlag(resto);
  return p;
}

QString ScriviParametriContratto(const ParametriFinestraContratto& p) {
  return FormattaCampo(p.moduloUnico) + FormattaCampo(p.moduloPg1) + FormattaCampo(p.moduloPg2) +
         FormattaCampo(FlagInSN(p.duePagine)) + FormattaCampo(FlagInSN(p.prefisso)) +
         FormattaCampo(FlagInSN(p.unicoCliente));
}

QString ListaTitoliContratto(const QStringList& titoli) {
  QString lista;
  for (const QString& t : titoli) lista += ChiudiCampoTilde(t);
  return lista;
}

QString ScriviEtichetteContratto(const std::array<QString, NumEtichetteContratto>& etichette,
                                 const QStringList& titoliImporti,
                                 const QStringList& titoliPagamenti) {
  // The captions come first and in table order, because CaricaParametri skips exactly
  // NumEtichetteContratto fields to reach the two title lists.
  QString testo;
  for (const QString& e : etichette) testo += FormattaCampo(e);
  // A whole "~" list is nested in one field, so the number of fields does not depend on the number
  // of titles.
  testo += FormattaCampo(ListaTitoliContratto(titoliImporti));
  testo += FormattaCampo(ListaTitoliContratto(titoliPagamenti));
  return testo;
}

// --- The file layout.

namespace {

// A text value on a line of its own: a line end inside it would shift every later line.
QString RigaTestoContratto(const QString& testo) {
  QString t = testo;
  // Replaced one for one: a "\r\n" pair becomes two blanks.
  for (QChar& c : t)
    if (c == u'\r' || c == u'\n') c = u' ';
  return t;
}

QString RigaFlagContratto(bool flag) {
  return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// The empty lines are room for growth: a field added at the end of a block can take the place of
// one of them. A file written before then reads as empty there, and Salta still finds the marker.
void ChiudiBloccoContratto(QStringList& righe, int vuote) {
  for (int i = 0; i < vuote; ++i) righe.append(QString());
  righe.append(FineBloccoContratto);
}

// Reads the lines in order; past the end every line is an empty text.
class LettoreContratto {
 public:
  // Keeps references to the lines and to the caller's error flag, so both must outlive the reader.
  LettoreContratto(const QStringList& righe, bool& errore) : righe_(righe), errore_(errore) {}

  // The position moves on past the end too; Finito and Salta therefore compare with >= and <
  // rather than with equality.
  QString Testo() { return pos_ < righe_.size() ? righe_[pos_++] : (++pos_, QString()); }
  int Intero() {
    const QString t = Testo();
    // A blank line is 0 without an error, so numbers and flags missing from a short file raise no
    // warning.
    if (t.trimmed().isEmpty()) return 0;
    return ConvertiInteroFlag(t.trimmed(), errore_);
  }
  double Data() { return LeggiDataContratto(Testo(), errore_); }
  // Any positive number counts as ticked, "1" being what RigaFlagContratto writes.
  bool Flag() { return Intero() > 0; }
  // The rest of a block: lines up to and including the next "#Fine#", or to the end.
  bool Finito() const { return pos_ >= righe_.size(); }
  void Salta() {
    while (pos_ < righe_.size())
      if (righe_[pos_++] == FineBloccoContratto) return;
  }

 private:
  const QStringList& righe_;
  bool& errore_;
  qsizetype pos_ = 0;
};

}  // namespace

QStringList RigheFileContratto(const DatiContratto& d) {
  QStringList r;
  // The exact count: 30 reference lines, 4 x 29 for the holders, 32 for the proposal, 9 x 10 for
  // the amounts, 11 for the empty block, 24 for the totals, 5 x 11 for the payments, 12 for the
  // packed line and 54 for the last block, 424 in all. AnnoContratto is not among them; the year
  // is known from the file name.
  r.reserve(424);
  r.append(QString::number(d.NumProtocollo));
  r.append(ScriviDataContratto(d.DataRif));
  for (const QString* t :
       {&d.Operatore, &d.Fornitori, &d.ContattoFornitore, &d.Telefono, &d.Cellulare, &d.PraticaN})
    r.append(RigaTestoContratto(*t));
  r.append(ScriviDataContratto(d.DataConferma));
  ChiudiBloccoContratto(r, 20);
  for (const DatiCliente& c : d.Clienti) {
    for (int f = 0; f < NumCampiCliente; ++f) r.append(RigaTestoContratto(c.Campo(f)));
    ChiudiBloccoContratto(r, 20);
  }
  for (const QString* t : {&d.Propone, &d.Denominazione, &d.Catalogo, &d.Pagina, &d.Descrizione1,
                           &d.Descrizione2, &d.DurataGiorni, &d.Notti, &d.RichiesteParticolari})
    r.append(RigaTestoContratto(*t));
  r.append(ScriviDataContratto(d.DataDal));
  r.append(ScriviDataContratto(d.DataAl));
  ChiudiBloccoContratto(r, 20);
  // Row 0 goes out with the others, so a contract keeps the column titles it was saved with.
  for (const auto& riga : d.Importi) {
    for (const QString& cella : riga) r.append(RigaTestoContratto(cella));
    ChiudiBloccoContratto(r, 5);
  }
  // A block with no values of its own. The reader matches it with a lone Salta; dropping either
  // one would shift the totals.
  ChiudiBloccoContratto(r, 10);
  r.append(RigaTestoContratto(d.Totale));
  r.append(RigaTestoContratto(d.ImportoFinanziato));
  r.append(RigaTestoContratto(d.TotaleDaPagare));
  ChiudiBloccoContratto(r, 20);
  for (int riga = 0; riga <= 4; ++riga) {
    for (const QString& cella : d.Pagamenti[static_cast<std::size_t>(riga)])
      r.append(RigaTestoContratto(cella));
    ChiudiBloccoContratto(r, 5);
  }
  // Payment rows 5 and 6 share one line of ten delimited cells, unlike rows 0 to 4, which have a
  // block each.
  QString compatta;
  for (int riga = 5; riga <= 6; ++riga)
    for (const QString& cella : d.Pagamenti[static_cast<std::size_t>(riga)])
      compatta += FormattaCampo(cella);
  r.append(compatta);
  ChiudiBloccoContratto(r, 10);
  // The vaccination note sits between the two payment totals. This order is the file's, not the
  // structure's, and must match the reader.
  r.append(RigaTestoContratto(d.TotaleAcconti));
  r.append(RigaTestoContratto(d.DescrVaccinazione));
  r.append(RigaTestoContratto(d.Restano));
  for (bool f : {d.DocPassaporto, d.DocCartaIdentita, d.DocVisto, d.DocVaccinazione})
    r.append(RigaFlagContratto(f));
  r.append(RigaTestoContratto(d.Email));
  r.append(RigaTestoContratto(d.CodCliente));
  for (const QString& e : d.Etichette) r.append(RigaTestoContratto(e));
  ChiudiBloccoContratto(r, 20);
  return r;
}

void LeggiRigheContratto(const QStringList& righe, DatiContratto& d, bool incolla, bool& errore) {
  LettoreContratto f(righe, errore);
  if (incolla) {
    // The two lines are still consumed, so that Operatore is read from the third line as usual.
    f.Testo();
    f.Testo();
  } else {
    d.NumProtocollo = f.Intero();
    d.DataRif = f.Data();
  }
  for (QString* t :
       {&d.Operatore, &d.Fornitori, &d.ContattoFornitore, &d.Telefono, &d.Cellulare, &d.PraticaN})
    *t = f.Testo();
  d.DataConferma = f.Data();
  // Skips the padding up to the marker, which brings the reader back in step at the start of the
  // next block.
  f.Salta();
  for (DatiCliente& c : d.Clienti) {
    for (int i = 0; i < NumCampiCliente; ++i) c.Campo(i) = f.Testo();
    f.Salta();
  }
  for (QString* t : {&d.Propone, &d.Denominazione, &d.Catalogo, &d.Pagina, &d.Descrizione1,
                     &d.Descrizione2, &d.DurataGiorni, &d.Notti, &d.RichiesteParticolari})
    *t = f.Testo();
  d.DataDal = f.Data();
  d.DataAl = f.Data();
  f.Salta();
  for (auto& riga : d.Importi) {
    for (QString& cella : riga) cella = f.Testo();
    f.Salta();
  }
  f.Salta();
  d.Totale = f.Testo();
  d.ImportoFinanziato = f.Testo();
  d.TotaleDaPagare = f.Testo();
  f.Salta();
  for (int riga = 0; riga <= 4; ++riga) {
    for (QString& cella : d.Pagamenti[static_cast<std::size_t>(riga)]) cella = f.Testo();
    f.Salta();
  }
  // The cells come off the packed line in writing order: five for row 5, then five for row 6.
  QString compatta = f.Testo();
  for (int riga = 5; riga <= 6; ++riga)
    for (QString& cella : d.Pagamenti[static_cast<std::size_t>(riga)])
      cella = CampoSuccessivo(compatta);
  f.Salta();
  d.TotaleAcconti = f.Testo();
  d.DescrVaccinazione = f.Testo();
  d.Restano = f.Testo();
  d.DocPassaporto = f.Flag();
  d.DocCartaIdentita = f.Flag();
  d.DocVisto = f.Flag();
  d.DocVaccinazione = f.Flag();
  d.Email = f.Testo();
  d.CodCliente = f.Testo();
  // A caption the file does not hold (an older, shorter file) keeps the one in force: an empty
  // caption would hide its field.
  for (QString& e : d.Etichette) {
    if (f.Finito()) break;
    // A caption line that exists but is empty is stored as empty; the window's ApplicaEtichette
    // later turns it into "[...]".
    e = f.Testo();
  }
  f.Salta();
}

bool SalvaContratto(const QString& percorso, const DatiContratto& dati, QString* motivo) {
  QString errore;
  const QString cartella = QFileInfo(percorso).absolutePath();
  // The digit folder may not exist yet, so it is made at the first save into it.
  if (!QFileInfo(cartella).isDir() && !platform::CreaCartella(cartella, &errore)) {
    // Reads the pending result of the failed folder creation, for the same reason as after the
    // write below.
    platform::LeggiRisultatoIO();
    if (motivo) *motivo = errore;
    return false;
  }
  const bool ok = platform::SalvaRigheTesto(percorso, RigheFileContratto(dati), &errore);
  // A failure is logged and read here, never left pending for the next file operation.
  if (!ok) ControllaIOScrittura(QStringLiteral("SalvaIn"));
  if (!ok && motivo) *motivo = errore;
  return ok;
}

EsitoLetturaContratto LeggiFileContratto(const QString& percorso, DatiContratto& dati, bool incolla,
                                         bool& errore) {
  // A contract file is a few kilobytes; anything far bigger is not one.
  constexpr qint64 DimensioneMassima = 4 * 1024 * 1024;
  const QString reale = platform::TrovaPercorso(percorso);
  const QFileInfo info(reale);
  // Missing and unreadable are kept apart because the window treats them differently: a missing
  // file is a new contract, an unreadable one blocks the save.
  if (!info.exists()) return EsitoLetturaContratto::Mancante;
  if (!info.isFile() || info.size() > DimensioneMassima) return EsitoLetturaContratto::Illeggibile;
  // The lines are collected before dati is touched, so the failures above leave the record as the
  // caller passed it.
  QStringList righe;
  if (!platform::LeggiRigheTesto(reale, righe)) {
    ControllaIOLettura(QStringLiteral("CaricaDa"));
    return EsitoLetturaContratto::Illeggibile;
  }
  // Bad numbers inside the file still give Letto; they show through errore alone.
  LeggiRigheContratto(righe, dati, incolla, errore);
  return EsitoLetturaContratto::Letto;
}

// --- The counter.

void AggiornaContatoreContratti(int numero, int anno) {
  std::int32_t prossimo = 1;
  const QString nome = NomeContatoreContratti(anno);
  LoadNumProgMulti(prossimo, nome, false);
  // The counter holds the next number, so the last one used is one less. With 8 stored, saving
  // contract 7 again changes nothing, while saving contract 8 stores 9.
  const int ultimo = prossimo - 1 < 1 ? 1 : prossimo - 1;
  if (numero > ultimo) SaveNumProgMulti(numero + 1, nome);
}

bool ImpostaContatoreContratti(int numero, int anno) {
  // Stores the number as given, without comparing, so unlike AggiornaContatoreContratti it can
  // also lower the counter.
  return SaveNumProgMulti(numero, NomeContatoreContratti(anno));
}

}  // namespace qo
