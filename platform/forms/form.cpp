#include "platform/forms/form.hpp"

namespace quellix {

Form::Form(Toolkit& toolkit, std::string name)
    : toolkit_(toolkit), name_(std::move(name)), scale_(toolkit.SystemDpi()) {}

Form::~Form() = default;

Form::HandlerScope::~HandlerScope() {
  if (--form_.handlerDepth_ == 0 && form_.unloadPending_) form_.DestroyNative();
}

void Form::Attach(Control& control, Frame* container) {
  control.form_ = this;
  control.container_ = container;
  control.Attached();
  if (!control.Tooltip().empty()) TooltipChanged(control);
}

Control& Form::Adopt(std::unique_ptr<Control> control) {
  Control& ref = *control;
  Attach(ref, nullptr);
  controls_.push_back(std::move(control));
  return ref;
}

Control& Frame::Adopt(std::unique_ptr<Control> control) {
  Control& ref = *control;
  if (Owner()) Owner()->Attach(ref, this);
  children_.push_back(std::move(control));
  return ref;
}

void Form::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  if (native_) native_->SetCaption(caption_);
}

void Form::SetWindowState(WindowState state) {
  windowState_ = state;
  if (native_) native_->SetWindowState(state);
}

void Form::Load() {
  if (native_ || unloadPending_) return;
  auto made = toolkit_.CreateNativeForm(*this, owner_);
  loadProblem_ = std::move(made.problem);
  native_ = std::move(made.form);
  if (!native_) return;  // no window: the form stays unloaded, and its problem says why
  HandlerScope scope(*this);
  if (onLoad) onLoad();
}

void Form::Show() {
  Load();
  if (!native_ || unloadPending_) return;  // the load handler may have unloaded it
  visible_ = true;
  native_->SetVisible(true);
}

void Form::Hide() {
  visible_ = false;
  if (native_) native_->SetVisible(false);
}

void Form::ShowModal(Form* owner) {
  if (native_ && modal_) return;
  owner_ = owner;
  Load();
  if (!native_ || unloadPending_) return;
  modal_ = true;
  if (owner_ && owner_->native_) owner_->native_->SetEnabled(false);
  Show();
  HandlerScope scope(*this);  // the window outlives its loop, whatever unloads it meanwhile
  native_->RunModalLoop();
}

void Form::Unload() {
  if (!native_ || unloading_ || unloadPending_) return;
  unloading_ = true;
  {
    HandlerScope scope(*this);
    if (onUnload) onUnload();
  }
  unloading_ = false;
  if (!native_) return;  // the handler's scope destroyed it already
  // The owner takes input again before the window goes, so that it, not another
  // program, becomes the active window.
  if (modal_ && owner_ && owner_->native_) owner_->native_->SetEnabled(true);
  visible_ = false;
  native_->SetVisible(false);
  if (modal_) native_->EndModalLoop();
  if (handlerDepth_ > 0)
    unloadPending_ = true;
  else
    DestroyNative();
}

void Form::DestroyNative() {
  unloadPending_ = false;
  if (!native_) return;
  if (modal_ && owner_ && owner_->native_) {
    owner_->native_->SetEnabled(true);
    owner_->Focus();
  }
  modal_ = false;
  ForgetPress();
  visible_ = false;
  native_.reset();
}

void Form::Focus() {
  if (native_) native_->Focus();
}

WindowHandle Form::Handle() const { return native_ ? native_->Handle() : WindowHandle{}; }

Control* Form::FindControl(std::string_view name, int index) const { return FindIn(controls_, name, index); }

Control* Form::FindIn(const std::vector<std::unique_ptr<Control>>& controls, std::string_view name, int index) {
  for (const auto& c : controls) {
    if (c->Name() == name && c->Index() == index) return c.get();
    if (c->Kind() == ControlKind::Frame)
      if (Control* found = FindIn(static_cast<const Frame&>(*c).Children(), name, index)) return found;
  }
  return nullptr;
}

Control* Form::HitIn(const std::vector<std::unique_ptr<Control>>& controls, TwipPoint at, TwipPoint origin,
                     bool ownWindows) const {
  for (const auto& c : controls) {
    if (!c->Visible() || c->HasOwnWindow() != ownWindows) continue;
    const TwipRect area = c->Bounds().Offset(origin.x, origin.y);
    if (!area.Contains(at)) continue;
    if (c->Kind() == ControlKind::Frame) {
      const auto& children = static_cast<const Frame&>(*c).Children();
      const TwipPoint inner{area.left, area.top};
      if (Control* hit = HitIn(children, at, inner, true)) return hit;
      if (Control* hit = HitIn(children, at, inner, false)) return hit;
      return c.get();  // the page itself takes the press, and does nothing with it
    }
    if (c->TakesMouse()) return c.get();
  }
  return nullptr;
}

Control* Form::HitTest(TwipPoint at) const {
  if (Control* hit = HitIn(controls_, at, {0, 0}, true)) return hit;
  return HitIn(controls_, at, {0, 0}, false);
}

Pointer Form::PointerAt(TwipPoint at) const {
  const Control* hit = HitTest(at);
  return hit ? hit->MousePointer() : Pointer::Default;
}

std::string Form::TooltipAt(TwipPoint at) const {
  const Control* hit = HitTest(at);
  return hit ? hit->Tooltip() : std::string();
}

MouseEvent Form::EventFor(Control* target, int button, int shift, TwipPoint at, PixelPoint raw) const {
  MouseEvent e{button, shift, at, raw};
  if (target) {
    const TwipRect area = target->FormBounds();
    e.at = {at.x - area.left, at.y - area.top};
  }
  return e;
}

void Form::NativeMouseDown(int button, int shift, TwipPoint at, PixelPoint raw) {
  HandlerScope scope(*this);
  Control* target = pressed_;
  if (!pressed_ && !formPressed_) {
    target = HitTest(at);
    pressed_ = target;
    formPressed_ = target == nullptr;
  }
  const MouseEvent e = EventFor(target, button, shift, at, raw);
  if (target) {
    if (target->onMouseDown) target->onMouseDown(e);
  } else if (onMouseDown) {
    onMouseDown(e);
  }
}

void Form::NativeMouseMove(int buttons, int shift, TwipPoint at, PixelPoint raw) {
  HandlerScope scope(*this);
  if (buttons == 0) ForgetPress();  // a press whose release went elsewhere is over
  Control* target = pressed_ ? pressed_ : formPressed_ ? nullptr : HitTest(at);
  const MouseEvent e = EventFor(target, buttons, shift, at, raw);
  if (target) {
    if (target->onMouseMove) target->onMouseMove(e);
  } else if (onMouseMove) {
    onMouseMove(e);
  }
}

void Form::NativeMouseUp(int button, int shift, TwipPoint at, PixelPoint raw) {
  HandlerScope scope(*this);
  Control* target = pressed_ ? pressed_ : formPressed_ ? nullptr : HitTest(at);
  ForgetPress();
  const MouseEvent e = EventFor(target, button, shift, at, raw);
  if (target) {
    if (target->onMouseUp) target->onMouseUp(e);
    // A click is a left press and release on the same control.
    if (button == kLeftButton && target->onClick && HitTest(at) == target) target->onClick();
  } else if (onMouseUp) {
    onMouseUp(e);
  }
}

void Form::NativeControlMouseDown(Control& control, int button, int shift, TwipPoint at) {
  HandlerScope scope(*this);
  if (control.onMouseDown) control.onMouseDown({button, shift, at, {}});
}

void Form::NativeControlMouseMove(Control& control, int buttons, int shift, TwipPoint at) {
  HandlerScope scope(*this);
  if (control.onMouseMove) control.onMouseMove({buttons, shift, at, {}});
}

void Form::NativeControlMouseUp(Control& control, int button, int shift, TwipPoint at) {
  HandlerScope scope(*this);
  if (control.onMouseUp) control.onMouseUp({button, shift, at, {}});
  const TwipRect size{0, 0, control.Bounds().width, control.Bounds().height};
  if (button == kLeftButton && control.onClick && size.Contains(at)) control.onClick();
}

void Form::NativeKeyUp(int keyCode, int shift) {
  HandlerScope scope(*this);
  if (keyPreview_ && onKeyUp) onKeyUp(keyCode, shift);
}

void Form::NativeResized(WindowState state) {
  HandlerScope scope(*this);
  windowState_ = state;
  if (onResize) onResize();
}

void Form::ScaleChanged(const std::vector<std::unique_ptr<Control>>& controls) {
  for (const auto& c : controls) {
    c->ScaleChanged();
    if (c->Kind() == ControlKind::Frame) ScaleChanged(static_cast<const Frame&>(*c).Children());
  }
}

void Form::NativeDpiChanged(int dpi) {
  const PixelScale scale(dpi);
  if (scale == scale_) return;
  HandlerScope scope(*this);
  scale_ = scale;
  ScaleChanged(controls_);
  if (onDpiChanged) onDpiChanged();
}

void Form::NativeCloseRequested() {
  HandlerScope scope(*this);
  if (onCloseRequest)
    onCloseRequest();
  else
    Unload();
}

void Form::Invalidate(const TwipRect& area) {
  if (native_ && !area.Empty()) native_->Invalidate(area);
}

void Form::ControlChanged(Control& control) {
  if (native_) native_->ControlChanged(control);
}

void Form::ListBoxChanged(ListBox& list, const ListBoxChange& change) {
  if (native_) native_->ListBoxChanged(list, change);
}

void Form::TooltipChanged(Control& control) {
  if (native_) native_->TooltipChanged(control);
}

}  // namespace quellix
