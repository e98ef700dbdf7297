// The host program's run, step by step, with the stand-in host's call record shown after each.
#include "apps/annovex-host/HostRun.h"

#include <cstdio>
#include <map>
#include <memory>
#include <utility>

#include "apps/annovex-host/CategoryLookup.h"
#include "apps/annovex-host/EditCommands.h"
#include "apps/annovex-host/FilterCommand.h"
#include "apps/annovex-host/LayerCommand.h"
#include "apps/annovex-host/LineEndsCommand.h"
#include "apps/annovex-host/MenuCommand.h"
#include "apps/annovex-host/ScriptAnswers.h"
#include "apps/annovex-host/ScriptMarkups.h"
#include "apps/annovex-host/ViewBindings.h"
#include "apps/annovex-register/ModuleRegistration.h"
#include "host/CallText.h"
#include "host/ModuleLink.h"
#include "host/PngPicture.h"
#include "host/StandInHost.h"
#include "host/ViewWindow.h"
#include "platform/atl/ComPtr.h"
#include "platform/com/Activation.h"
#include "platform/loader/Module.h"
#include "platform/user/Cursor.h"

namespace hostapp {

namespace {

// A mode other than 0, so that the module manager advises its host-mode sink at start and has
// to withdraw it again at stop; mode 2 is the host's annotation mode, in which the module adds
// its host-mode menu.
constexpr LONG kHostMode = 2;

// The names serve the account only. A code outside this list is still sent by Notify, under the
// default text.
const char* NotificationName(USHORT code) {
    switch (code) {
        case hostapi::notify::kStart:
            return "start";
        case hostapi::notify::kStop:
            return "stop";
        case hostapi::notify::kViewCreated:
            return "view created";
        case hostapi::notify::kReplayCommand:
            return "replay command";
        case hostapi::notify::kViewActivated:
            return "view activated";
        case hostapi::notify::kViewAttached:
            return "view attached";
        case hostapi::notify::kViewClosed:
            return "view closed";
        case hostapi::notify::kRefreshMenus:
            return "refresh menus";
        case hostapi::notify::kSaveViewSession:
            return "save view session";
        case hostapi::notify::kLoadViewSession:
            return "load view session";
        default:
            return "not a module notification";
    }
}

// Thrown by the steps below when a command cannot be carried out. RunHost catches it, reports the
// reason with the script's line and plays no further commands, but still runs Finish. A failing
// HRESULT from the module is normally just reported and does not raise this.
struct ScriptError {
    std::string reason;
};

// The stand-in host with the module manager linked to it, and the views the script opened.
class HostSession {
public:
    HostSession(Transcript& transcript, std::string outFolder, std::string filtersPath)
        : transcript_(transcript),
          outFolder_(std::move(outFolder)),
          filtersPath_(std::move(filtersPath)) {}

    void Link(IUnknown* moduleManager) {
        // This has to come before Start, which sends the link's handle as the value of the start
        // notification.
        const HRESULT result = link_.Attach(moduleManager);
        Report("host hands the module manager its object broker (SetObjectBroker)", result);
        if (result == E_NOINTERFACE)
            transcript_.Line(
                "  the module manager answers no IQDObjectClient: it takes no notifications, "
                "so the steps below report E_NOINTERFACE");
        // The host runs the module's symbol manager, found by the markup managers through
        // the broker; an edition without one leaves the service stopped.
        const HRESULT symbols = host_.Symbols().Start();
        if (SUCCEEDED(symbols))
            Report("host runs the module's symbol manager", symbols);
        else
            host_.StopService(CLSID_SymbolManager);
    }

    void Start() { Notify(hostapi::notify::kStart, {link_.Handle()}); }

    // Commands that name a view look it up through ViewHandle or Find, so a view that is not open
    // ends in a ScriptError before the module hears anything of the command.
    void Play(const ScriptCommand& command) {
        switch (command.verb) {
            case ScriptVerb::OpenView:
                OpenView(command.name, command.width, command.height);
                break;
            case ScriptVerb::Mouse:
                Mouse(command);
                break;
            case ScriptVerb::Key:
                Key(command);
                break;
            case ScriptVerb::Picture:
                Picture(command.name, command.file);
                break;
            case ScriptVerb::ActivateView:
                Notify(hostapi::notify::kViewActivated, {ViewHandle(command.name)});
                // Set only after ViewHandle has accepted the name, so a misspelt view leaves the
                // earlier active view in place for menu commands that name none.
                activeView_ = command.name;
                menus_.ShowMenus(ViewHandle(command.name), false);
                ShowNewCalls();
                break;
            case ScriptVerb::Menu:
                PlayMenu(command);
                break;
            case ScriptVerb::CloseView:
                CloseView(command.name);
                break;
            case ScriptVerb::ReloadView: {
                const ULONG view = ViewHandle(command.name);
                Report("host reloads view " + std::to_string(view) +
                           " through the module's view-session sink",
                       link_.ReloadViewSession(view, view));
                break;
            }
            case ScriptVerb::SaveSession:
                SaveSession(command.name);
                break;
            case ScriptVerb::LoadSession:
                LoadSession(command.name);
                break;
            case ScriptVerb::Filter:
                Filter(command.filter);
                break;
            case ScriptVerb::Answer:
                Answer(command);
                break;
            case ScriptVerb::AddMarkup:
                AddMarkup(command);
                break;
            case ScriptVerb::List:
                List(command.name);
                break;
            case ScriptVerb::RemoveAll:
                RemoveAll(command);
                break;
            case ScriptVerb::LineEnds:
                LineEnds(command);
                break;
            case ScriptVerb::Undo:
            case ScriptVerb::Redo:
                Edit(command);
                break;
            case ScriptVerb::Layer:
                Layer(command);
                break;
            case ScriptVerb::Notify: {
                std::vector<ULONG> values;
                // Views are turned into handles here and not when the script is parsed, because a
                // handle exists only once the view has been opened.
                for (const NotifyValue& value : command.values)
                    values.push_back(value.isView ? ViewHandle(value.viewName) : value.number);
                Notify(command.code, values);
                break;
            }
        }
    }

    // The viewer's exit: the views still open close, the module stops and the host lets go of
    // it. Returns the reference problems the host found before it dropped what it held.
    std::vector<std::string> Finish() {
        while (!views_.empty())
            CloseView(views_.front().first);
        // The stop notification goes through the link, so it must be sent before Detach. The
        // symbol manager is stopped after that, and the reference check comes last, when the
        // ordinary releases have been made.
        Notify(hostapi::notify::kStop, {});
        link_.Detach();
        transcript_.Line("host releases the module manager");
        if (host_.Symbols().Running()) {
            // Its last release saves the symbol library.
            host_.Symbols().Stop();
            transcript_.Line("host releases the symbol manager");
        }
        // The problems are collected before ReleaseModuleObjects, whose releases would change the
        // very counts being checked.
        std::vector<std::string> problems = host_.Problems();
        host_.ReleaseModuleObjects();
        // No Report follows in this session, so the calls logged during these last releases are
        // shown here or not at all.
        ShowNewCalls();
        return problems;
    }

    // Dialogs and message boxes that went otherwise than the script answered them.
    std::vector<std::string> AnswerProblems() const { return answers_.Problems(); }

private:
    void Answer(const ScriptCommand& command) {
        // The answer is copied so that its path can be turned into one in the output folder, while
        // the account keeps the short name from the script. An empty path means cancelling the
        // dialog and has to stay empty: OutPath would make it the folder followed by a slash.
        if (command.answerFile) {
            ScriptCommand answer = command;
            if (!answer.answerPath.empty())
                answer.answerPath = OutPath(command.answerPath);
            answers_.Add(answer);
            transcript_.Line(command.answerPath.empty()
                                 ? std::string("host will cancel the next file dialog")
                                 : "host will choose " + command.answerPath +
                                       " in the next file dialog");
            return;
        }
        // An answerDialog of 0 means a message box and kAnyDialog means whichever dialog comes
        // next. For a dialog, button 0 stands for closing it, where any other number is the
        // control to press.
        answers_.Add(command);
        transcript_.Line(command.answerDialog == 0
                             ? "host will answer the next message box with button " +
                                   std::to_string(command.answerButton)
                             : "host will answer " +
                                   (command.answerDialog == kAnyDialog
                                        ? std::string("the next dialog")
                                        : "dialog " + std::to_string(command.answerDialog)) +
                                   (command.answerButton == 0
                                        ? " by closing it"
                                        : " with control " + std::to_string(command.answerButton)));
    }

    // The person's line-end choice, through the module manager's line-end settings.
    void LineEnds(const ScriptCommand& command) {
        // A module manager without these settings is no script error: the result is reported and
        // the script goes on. A null pointer is checked as well as the result, since PlayLineEnds
        // is given a reference.
        CComPtr<ILineEndSettings> settings;
        const HRESULT result =
            host_.Broker().GetInterface(link_.Handle(), IID_PPV_ARGS(&settings.p));
        if (FAILED(result) || !settings) {
            Report("host asks the module manager for its line-end settings", result);
            return;
        }
        // Handing over Report as a callback gives each step its own line in the account, with the
        // module's calls for that step directly beneath it.
        PlayLineEnds(*settings, command,
                     [this](const std::string& what, HRESULT hr) { Report(what, hr); });
    }

    // The view's markup manager through the module manager's view lookup, with a reference;
    // null when the view has none.
    CComPtr<IAnnovexManager> ManagerOf(ULONG view) {
        // The result of GetManagerForView is not looked at; a pointer still null is what tells
        // callers there is no manager. Both references are held in CComPtr, so the lookup is
        // released on return and the manager when the caller's pointer goes.
        CComPtr<IAnnovexViewLookup> lookup;
        CComPtr<IAnnovexManager> manager;
        if (SUCCEEDED(host_.Broker().GetInterface(link_.Handle(), IID_PPV_ARGS(&lookup.p))) &&
            lookup)
            lookup->GetManagerForView(view, &manager.p);
        return manager;
    }

    // The host makes a markup of one of its classes at the script's points and hands it to
    // the view's markup manager, to be added to a new item of the current layer.
    void AddMarkup(const ScriptCommand& command) {
        const ULONG view = ViewHandle(command.name);
        const auto kind = static_cast<host::MarkupKind>(command.markupKind);
        host::HostMarkup& markup = host_.Markups().Make(kind);
        const host::ViewMapping& mapping = WindowOf(command.name).Mapping();
        // Script points are window positions, and the markup keeps normalized ones, so each goes
        // through this view's own mapping. They are stored as one flat list of x and y in turn:
        // three script points give six numbers.
        for (const auto& [x, y] : command.points) {
            const float screen[2] = {x, y};
            float normalized[2] = {0, 0};
            mapping.NormalizedFromScreen(screen, normalized);
            markup.State().points.push_back(normalized[0]);
            markup.State().points.push_back(normalized[1]);
        }
        transcript_.Line("host makes " + markup.Name() + " of its " + MarkupKindWord(kind) +
                         " class with " + std::to_string(command.points.size()) + " point(s)");
        ShowNewCalls();
        // The manager is looked up only after the markup is made and logged, so for a view without
        // one the account shows the markup first and then the error that ends the script.
        CComPtr<IAnnovexManager> manager = ManagerOf(view);
        if (!manager)
            throw ScriptError{"view '" + command.name + "' has no markup manager"};
        // The local pointer holds a reference of its own for the length of the call and gives it
        // back when the method returns; a reference the module means to keep must be its own.
        CComPtr<IAnnotationObject3D> handed(static_cast<IAnnotationObject3D*>(&markup));
        Report(
            "host hands " + markup.Name() + " to the view's markup manager (AddAnnotationMarkup)",
            manager->AddAnnotationMarkup(handed, 1, 0, 0, 1));
    }

    // The viewer's Edit/Undo or Edit/Redo on the view's history, then the Edit menu as it reads.
    void Edit(const ScriptCommand& command) {
        // With nothing to undo or redo the outcome is S_FALSE, which is reported like any other
        // result and does not stop the script. The calls the step caused come out with Report,
        // before the menu line.
        const EditOutcome outcome = PlayEditCommand(
            host_.Undo(), command.name, ViewHandle(command.name), command.verb == ScriptVerb::Redo);
        Report(outcome.what, outcome.result);
        transcript_.Line(outcome.menu);
    }

    // What a person does in the view's layer list; the layer manager tells the module.
    void Layer(const ScriptCommand& command) {
        // An error is thrown before any of the outcome's lines are written, so a failed layer
        // command leaves only its error in the account. The action "list" alone gets a heading and
        // indented lines.
        const LayerCommandOutcome outcome =
            PlayLayerCommand(host_, ViewHandle(command.name), command);
        if (!outcome.error.empty())
            throw ScriptError{outcome.error};
        if (command.layerAction == "list")
            transcript_.Line("view '" + command.name + "' has these layers:");
        for (const std::string& line : outcome.lines)
            transcript_.Line(command.layerAction == "list" ? "  " + line : line);
        ShowNewCalls();
    }

    // The host asks the view's markup manager to remove every markup it holds.
    void RemoveAll(const ScriptCommand& command) {
        // RemoveAllMarkups runs to its end before the next command is played, so an answer meant
        // for its confirmation has to stand on an earlier line of the script.
        CComPtr<IAnnovexManager> manager = ManagerOf(ViewHandle(command.name));
        if (!manager)
            throw ScriptError{"view '" + command.name + "' has no markup manager"};
        Report(std::string("host asks the view's markup manager to remove all markups ") +
                   (command.prompt ? "(with the confirmation)" : "(without asking)"),
               manager->RemoveAllMarkups(command.prompt ? 1 : 0));
    }

    // What the view's annotation manager holds, in the order the markups were added.
    void List(const std::string& name) {
        const ULONG view = ViewHandle(name);
        // Which markups exist is read from the host's own annotation manager, and only their
        // layers are asked of the module's manager. The pointers in the list are used here without
        // taking references.
        const std::vector<IAnnotationObject3D*> markups =
            host_.Annotation().ManagerOf(view).Markups();
        transcript_.Line("view '" + name + "' holds " + std::to_string(markups.size()) +
                         " markup(s)");
        CComPtr<IAnnovexManager> manager = ManagerOf(view);
        CComPtr<IAnnovexManagerPrivate> lists;
        // Unlike RemoveAll, listing goes on without a markup manager: the lists pointer stays null
        // and every markup is described with layer 0.
        if (manager)
            manager->QueryInterface(IID_PPV_ARGS(&lists.p));
        for (IAnnotationObject3D* listed : markups) {
            const host::HostMarkup* markup = host_.Markups().Find(listed);
            // Such a markup is counted in the heading but has no host state to describe, so it
            // gets this one line.
            if (markup == nullptr) {
                transcript_.Line("  a markup of no host class");
                continue;
            }
            ULONG layerId = 0;
            if (lists)
                lists->GetMarkupLayer(listed, &layerId);
            transcript_.Line("  " + DescribeMarkup(markup->Name(), markup->State(), layerId));
        }
        for (const std::string& line : DescribeLayers(host_, view))
            transcript_.Line("  " + line);
        ShowNewCalls();
    }

    void OpenView(const std::string& name, LONG width, LONG height) {
        // Names must be unique among the open views because Find returns the first match. A name
        // can be used again once its view has been closed.
        if (Find(name) != views_.end())
            throw ScriptError{"view '" + name + "' is open already"};
        const ULONG view = host_.OpenView(width, height);
        views_.emplace_back(name, view);
        // The nodes hold parts and assemblies together, so the number of assemblies is what
        // remains after the parts are taken away.
        const host::ProductModel& model = host_.Model();
        transcript_.Line("host opens view '" + name + "' (" + std::to_string(view) +
                         ") of the model '" + model.Name() + "' (" +
                         std::to_string(model.PartCount()) + " parts in " +
                         std::to_string(model.Nodes().size() - model.PartCount()) +
                         " assemblies) in a window of " + std::to_string(width) + " x " +
                         std::to_string(height));
        // The log's length is noted before the module is told of the view. DescribeViewBindings is
        // given this position so that it can start from this view's calls: with 40 lines logged so
        // far, the first new one has index 40.
        const size_t firstCall = host_.Log().Lines().size();
        // The viewer's order for a new view: the manager is made, the view attached, its
        // annotation support reported ready, then the view activated.
        Notify(hostapi::notify::kViewCreated, {view});
        Notify(hostapi::notify::kViewAttached, {view});
        Report("host reports the view's annotation support ready (event 18)",
               host_.Annotation().ReportViewSupportCreated(view));
        Notify(hostapi::notify::kViewActivated, {view});
        activeView_ = name;
        // Asked only now, when the notifications for creation, attachment and activation have all
        // gone out, so a manager made at any of them is found.
        ReportMarkupManager(view);
        // The viewer's layer service binds the new view's layer manager through its providers.
        Report("host binds the view's layer manager through the layer providers",
               host_.Layers().BindView(view));
        transcript_.Line("view '" + name + "': the module " +
                         DescribeViewBindings(host_, view, firstCall));
        menus_.ShowMenus(view, false);
        ShowNewCalls();
    }

    // A menu pick routed as the viewer routes it, to the named view or the active one; then the
    // menus and the status line as the user sees them.
    void PlayMenu(const ScriptCommand& command) {
        // A command without a view name goes to the active view. Closing that view empties
        // activeView_, so such a command then fails until another view is opened or activated,
        // even when other views are still open.
        const std::string& viewName = command.name.empty() ? activeView_ : command.name;
        if (viewName.empty())
            throw ScriptError{"no view is open to take the menu command"};
        const ULONG view = ViewHandle(viewName);
        ULONG id = command.commandId;
        std::string picked = std::to_string(id);
        // Resolve has three outcomes: an id of 0 means the path cannot be used and ends the script
        // with the error; an id with a reason in why means an item that cannot be picked; an id
        // with an empty why is routed. A command given by number skips all of this.
        if (!command.menuPath.empty()) {
            std::string error;
            std::string why;
            id = menus_.Resolve(view, command.menuPath, why, error);
            if (id == 0)
                throw ScriptError{error};
            picked = command.menuPath + " (" + std::to_string(id) + ")";
            // A person cannot pick a hidden or greyed item: the viewer sends nothing.
            if (!why.empty()) {
                // An item that cannot be picked is a normal outcome and not an error, so the
                // script goes on. New calls are shown before and after ShowMenus to keep those
                // from resolving the path apart from those made for the menus.
                transcript_.Line("host sends nothing for " + picked + ": " + why);
                ShowNewCalls();
                menus_.ShowMenus(view, true);
                ShowNewCalls();
                return;
            }
        }
        // Only the id is routed, so a path and a plain number take the same way from here. The
        // menus are shown afterwards because the command may have changed them.
        Report("host routes menu command " + picked + " to view '" + viewName + "'",
               menus_.Route(view, id));
        menus_.ShowMenus(view, true);
        ShowNewCalls();
    }

    // Whether the module manager made the view its markup manager, asked through its view
    // lookup: the notifications' results do not tell (the module answers them all with S_OK).
    void ReportMarkupManager(ULONG view) {
        // These are raw pointers, so each reference received here is released by hand. One left
        // over would keep a module object alive and upset the reference check at the end of the
        // run.
        IAnnovexViewLookup* lookup = nullptr;
        HRESULT result = host_.Broker().GetInterface(link_.Handle(), IID_PPV_ARGS(&lookup));
        if (FAILED(result)) {
            Report("host asks the module manager for its view lookup", result);
            return;
        }
        IAnnovexManager* manager = nullptr;
        result = lookup->GetManagerForView(view, &manager);
        lookup->Release();
        const bool held = SUCCEEDED(result) && manager != nullptr;
        // The manager was wanted only for the yes or no in the account. It is released on the
        // strength of the pointer alone, whatever the result said.
        if (manager != nullptr)
            manager->Release();
        transcript_.Line(std::string("host finds ") + (held ? "a" : "no") +
                         " markup manager for view " + std::to_string(view));
        ShowNewCalls();
    }

    void CloseView(const std::string& name) {
        auto found = Find(name);
        if (found == views_.end())
            throw ScriptError{"no view '" + name + "' is open"};
        const ULONG view = found->second;
        // No other open view takes its place; the next ActivateView or OpenView command sets the
        // name again.
        if (activeView_ == name)
            activeView_.clear();
        // The module is told in roughly the reverse order of opening: layer manager, annotation
        // support, then the closed notification. The host's own view goes after these, so the
        // handle still stands for an open view while the module lets go of what it kept for it.
        Report("host unbinds the view's layer manager", host_.Layers().UnbindView(view));
        Report("host reports the view's annotation support gone (event 36)",
               host_.Annotation().ReportViewSupportDestroyed(view));
        Notify(hostapi::notify::kViewClosed, {view});
        host_.CloseView(view);
        views_.erase(found);
        transcript_.Line("host closes view '" + name + "' (" + std::to_string(view) + ")");
    }

    void Filter(const host::UserFilter& filter) {
        std::string line;
        const LONG status = PlayFilterCommand(filter, filtersPath_, line);
        // The line goes out before the status is tested, so a failed write shows both the
        // registry's error and the script error.
        transcript_.Line(line);
        if (status != ERROR_SUCCESS)
            throw ScriptError{"cannot write the filter '" + filter.key + "'"};
    }

    // The reference points into the host's view and is good only while that view is open, so it is
    // fetched anew for each command and not kept.
    host::ViewWindow& WindowOf(const std::string& name) {
        return host_.ViewOf(ViewHandle(name)).window;
    }

    void Mouse(const ScriptCommand& command) {
        // An action with no row here would make at() throw std::out_of_range, which RunHost does
        // not catch, so a new MouseAction needs its row added.
        static const std::map<MouseAction, std::pair<UINT, const char*>> kMessages = {
            {MouseAction::Down, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}},
            {MouseAction::Move, {WM_MOUSEMOVE, "WM_MOUSEMOVE"}},
            {MouseAction::Up, {WM_LBUTTONUP, "WM_LBUTTONUP"}},
            {MouseAction::DoubleClick, {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}}};
        host::ViewWindow& window = WindowOf(command.name);
        const auto& [message, messageName] = kMessages.at(command.mouse);
        // The message is delivered before the account line is built, so the cursor named in that
        // line is the one the window shows after the module has handled the input.
        window.Mouse(message, command.x, command.y, command.shift, command.ctrl);
        transcript_.Line("host sends " + std::string(messageName) + " at (" +
                         std::to_string(command.x) + ", " + std::to_string(command.y) + ")" +
                         HeldText(command) + " to view '" + command.name + "'; it shows " +
                         CursorText(window.Cursor()));
        AfterInput(window);
    }

    void Key(const ScriptCommand& command) {
        host::ViewWindow& window = WindowOf(command.name);
        // One script command covers both the press and the release, and the cursor in the line
        // below is again read afterwards.
        window.Key(command.virtualKey, command.shift, command.ctrl);
        char code[8];
        // At least two hexadecimal digits are written, so key 13 appears as 0x0D. The buffer has
        // room for five digits and the closing null, and snprintf would cut off anything longer.
        std::snprintf(code, sizeof(code), "0x%02X", command.virtualKey);
        transcript_.Line("host sends WM_KEYDOWN and WM_KEYUP of key " + std::string(code) +
                         HeldText(command) + " to view '" + command.name + "'; it shows " +
                         CursorText(window.Cursor()));
        AfterInput(window);
    }

    // Gives an empty text, " with Shift", " with Ctrl" or " with Shift and Ctrl"; the leading
    // blank lets callers append it without a test.
    static std::string HeldText(const ScriptCommand& command) {
        std::string held;
        if (command.shift)
            held += " with Shift";
        if (command.ctrl)
            held += command.shift ? " and Ctrl" : " with Ctrl";
        return held;
    }

    // System cursors are told apart by their id first. A systemId of 0 means the shape came from a
    // resource, so the resource id is named instead. A handle whose shape cannot be found reads
    // the same as no cursor at all.
    static std::string CursorText(HCURSOR cursor) {
        CursorShape shape;
        if (!cursor || !GetCursorShape(cursor, &shape))
            return "no cursor";
        if (shape.systemId == IDC_ARROW.id)
            return "the arrow cursor";
        if (shape.systemId == IDC_CROSS.id)
            return "the cross cursor";
        if (shape.systemId != 0)
            return "system cursor " + std::to_string(shape.systemId);
        return "the module's cursor " + std::to_string(shape.resourceId);
    }

    // The calls the input caused, and the status line when it changed.
    void AfterInput(host::ViewWindow& window) {
        ShowNewCalls();
        const std::string& status = host_.Frame().StatusLine();
        // The frame has one status line, but each window remembers the text it was last given. A
        // text already shown after input to one view is therefore written once more at the first
        // input to another whose stored text differs.
        if (status != window.StatusText()) {
            window.SetStatusText(status);
            transcript_.Line("  status line: \"" + status + "\"");
        }
    }

    void Picture(const std::string& name, const std::string& fileName) {
        host::ViewWindow& window = WindowOf(name);
        std::shared_ptr<PixelSurface> picture = window.Picture();
        std::string error;
        // The null test comes first, so WritePngPicture is not reached without a surface. The
        // error text is then empty, which is why the message chooses its reason by the picture
        // pointer.
        if (!picture || !host::WritePngPicture(*picture, OutPath(fileName), error))
            throw ScriptError{"cannot write the picture " + fileName + ": " +
                              (picture ? error : std::string("the view has no pixels"))};
        POINT mouse{};
        // The position is mentioned only when the window has one; without it the account line
        // simply leaves the cursor out.
        const std::string cursorAt = window.MousePoint(mouse)
                                         ? ", the cursor at (" + std::to_string(mouse.x) + ", " +
                                               std::to_string(mouse.y) + ")"
                                         : "";
        transcript_.Line("host writes a picture of view '" + name + "' (" +
                         std::to_string(picture->Width()) + " x " +
                         std::to_string(picture->Height()) + cursorAt + ") to " + fileName);
    }

    void SaveSession(const std::string& fileName) {
        // Every open view is told to save before the records are collected, because the file is
        // written from what the frame holds at that moment. With no view open, the records already
        // in the frame are written as they are.
        for (const auto& [name, view] : views_)
            Notify(hostapi::notify::kSaveViewSession, {view, 1});
        const std::vector<host::SessionRecordEntry> records = host_.Frame().AllSessionRecords();
        std::string error;
        if (!host::WriteSessionFile(OutPath(fileName), records, error))
            throw ScriptError{"cannot write the session " + fileName + ": " + error};
        transcript_.Line("host writes the viewer session to " + fileName + ": " +
                         RecordSummary(records));
    }

    void LoadSession(const std::string& fileName) {
        host::SessionDecodeResult session = host::ReadSessionFile(OutPath(fileName));
        // The file is read and checked in full before the frame is touched; that is what lets the
        // error say the session in memory is unchanged.
        if (!session.ok)
            throw ScriptError{"cannot read the session " + fileName + ": " + session.error +
                              " (the session in memory is unchanged)"};
        // The summary has to be made before the records are moved into the frame on the next step,
        // since the moved-from list can no longer be relied on for its contents.
        transcript_.Line("host reads the viewer session from " + fileName + ": " +
                         RecordSummary(session.records));
        host_.Frame().ReplaceSessionRecords(std::move(session.records));
        // Each view's records were written with the view's handle as their attached handle.
        for (const auto& [name, view] : views_)
            Notify(hostapi::notify::kLoadViewSession, {view, view});
    }

    // Sizes are added up over all records: two of 10 and 22 bytes read "2 records, 32 bytes of
    // module data".
    static std::string RecordSummary(const std::vector<host::SessionRecordEntry>& records) {
        size_t bytes = 0;
        for (const auto& record : records)
            bytes += record.bytes.size();
        return std::to_string(records.size()) + " records, " + std::to_string(bytes) +
               " bytes of module data";
    }

    // Pictures, sessions and file-dialog answers all get their paths here. The account's own name
    // is refused because the host is writing that file during the run.
    std::string OutPath(const std::string& fileName) const {
        if (fileName == kTranscriptFileName)
            throw ScriptError{fileName + " is the host program's own account, not a session"};
        return outFolder_ + "/" + fileName;
    }

    // A plain search from the front; the vector keeps the views in the order they were opened,
    // which is also the order of the save and load notifications. The iterator is void as soon as
    // a view is added or removed.
    std::vector<std::pair<std::string, ULONG>>::iterator Find(const std::string& name) {
        auto found = views_.begin();
        while (found != views_.end() && found->first != name)
            ++found;
        return found;
    }

    ULONG ViewHandle(const std::string& name) {
        auto found = Find(name);
        if (found == views_.end())
            throw ScriptError{"no view '" + name + "' is open"};
        return found->second;
    }

    // The values are written after the name in the order they are sent, so the account shows
    // exactly what the module received. A failing result is only reported, and the script goes on.
    void Notify(USHORT code, const std::vector<ULONG>& values) {
        std::string what =
            "host sends notification " + std::to_string(code) + " (" + NotificationName(code) + ")";
        for (ULONG value : values)
            what += " " + std::to_string(value);
        Report(what, link_.SendValues(code, values));
    }

    // Callers pass the module call itself as the result argument, so it has already run when this
    // begins. Its calls on the host are then waiting in the log, and they come out beneath the
    // line that describes the step.
    void Report(const std::string& what, HRESULT result) {
        transcript_.Line(what + " -> " + host::HResultName(result));
        ShowNewCalls();
    }

    // The module's calls on the host since the last step, indented under it.
    void ShowNewCalls() {
        // callsShown_ counts the log lines already written and only moves forward: with 12 shown
        // and 15 in the log, indexes 12 to 14 are written. This relies on the log only growing
        // during a session.
        const std::vector<std::string>& lines = host_.Log().Lines();
        for (; callsShown_ < lines.size(); ++callsShown_)
            transcript_.Line("    " + lines[callsShown_]);
    }

    Transcript& transcript_;
    std::string outFolder_;
    std::string filtersPath_;  // the viewer's user filters, as its filter editor keeps them
    // The person's answers to the module's dialogs and boxes, for the whole run.
    ScriptedAnswers answers_;
    // The order of these members matters. The link is built from the host's broker and the menu
    // player from the host, so the host must be declared before both; it is then also destroyed
    // after them.
    host::StandInHost host_{kHostMode};
    host::ModuleLink link_{host_.Broker()};
    std::vector<std::pair<std::string, ULONG>> views_;
    size_t callsShown_ = 0;
    std::string activeView_;  // the view the viewer last activated
    MenuPlayer menus_{host_, transcript_};
};

// The module manager made through its class object, as the viewer makes it.
IUnknown* CreateModuleManager(const CLSID& classId, Transcript& transcript) {
    // Returns the new object with one reference that the caller must release, or null after either
    // step fails. Both results go into the account first. The factory is released whether or not
    // the object was made.
    IClassFactory* factory = nullptr;
    HRESULT result =
        CoGetClassObject(classId, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(&factory));
    transcript.Line("host asks for the class object of " + FormatGuid(classId) + " -> " +
                    host::HResultName(result));
    if (FAILED(result))
        return nullptr;
    IUnknown* object = nullptr;
    result = factory->CreateInstance(nullptr, IID_PPV_ARGS(&object));
    factory->Release();
    transcript.Line("host creates the module manager -> " + host::HResultName(result));
    return SUCCEEDED(result) ? object : nullptr;
}

// Asked of the module itself, through a load of our own beside activation's.
HRESULT AskCanUnloadNow(const std::string& modulePath) {
    // This load adds to the module's load count, and FreeLibrary below takes back just that one. A
    // module that cannot be loaded or lacks the export gives E_FAIL, which RunHost treats like any
    // answer other than S_OK.
    HMODULE module = LoadLibraryA(modulePath.c_str());
    if (!module)
        return E_FAIL;
    auto canUnload = ProcAs<DllCanUnloadNowFunction>(GetProcAddress(module, "DllCanUnloadNow"));
    const HRESULT result = canUnload ? canUnload() : E_FAIL;
    FreeLibrary(module);
    return result;
}

}  // namespace

// Returns 0 when everything went well and 1 otherwise. Failures up to the making of the module
// manager return at once; later ones set the status and let the closing steps run.
int RunHost(const HostRunOptions& options, const std::vector<ScriptCommand>& script,
            Transcript& transcript) {
    // The module is registered on every run before the category is searched, because the search
    // reads the registry keys that registration puts there.
    RegistrationOutcome registration = RunModuleRegistration(options.modulePath, true);
    if (FAILED(registration.result)) {
        transcript.Error("cannot register the module: " + registration.error);
        return 1;
    }
    transcript.Line("registered " + options.modulePath);

    const std::vector<CLSID> found = ClassesImplementing(options.category);
    if (found.empty()) {
        transcript.Error("no class implements the category " + FormatGuid(options.category));
        return 1;
    }
    for (const CLSID& classId : found)
        transcript.Line("category " + FormatGuid(options.category) + " lists " +
                        FormatGuid(classId));

    // The block that follows bounds the session's life: the host and its link are destroyed at its
    // end, so nothing they hold can count as a living object when AskCanUnloadNow is called.
    int status = 0;
    {
        // Just the first class found is used; any others appear in the account's category lines
        // and are not created.
        IUnknown* moduleManager = CreateModuleManager(found.front(), transcript);
        if (moduleManager == nullptr) {
            transcript.Error("cannot create the module manager");
            return 1;
        }
        HostSession session(transcript, options.outFolder, ViewerFiltersPath(options.category));
        session.Link(moduleManager);
        moduleManager->Release();  // the broker holds it from here on
        session.Start();
        for (const ScriptCommand& command : script) {
            transcript.Line("");
            transcript.Line("[" + options.scriptName + ":" + std::to_string(command.line) + "] " +
                            command.text);
            try {
                session.Play(command);
            } catch (const ScriptError& failure) {
                // The rest of the script is given up, since later commands may build on the failed
                // one. Finish still runs below, so the open views are closed and the references
                // checked even after an error.
                transcript.Error(options.scriptName + ":" + std::to_string(command.line) + ": " +
                                 failure.reason);
                status = 1;
                break;
            }
        }
        transcript.Line("");
        transcript.Line("[end of script]");
        const std::vector<std::string> problems = session.Finish();
        for (const std::string& problem : problems)
            transcript.Error("unbalanced reference: " + problem);
        if (!problems.empty())
            status = 1;
        else
            transcript.Line("host checks references: all balanced");
        // Asked after Finish, so that dialogs raised while the views close and the module stops
        // are counted too.
        for (const std::string& problem : session.AnswerProblems()) {
            transcript.Error("answer: " + problem);
            status = 1;
        }
    }

    const HRESULT unload = AskCanUnloadNow(options.modulePath);
    transcript.Line("host asks DllCanUnloadNow -> " + host::HResultName(unload));
    // S_OK is the one answer that means the module may go; S_FALSE, the usual sign of objects or
    // locks still held, makes the run fail.
    if (unload != S_OK) {
        transcript.Error("the module cannot be unloaded: it still has objects alive");
        status = 1;
    }
    // Lets COM drop the load that activation made, which AskCanUnloadNow left alone.
    CoFreeUnusedLibraries();
    return status;
}

}  // namespace hostapp
